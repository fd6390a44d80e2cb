/*
 * Checks how the service settings are read from a JSON file, and what is left when the file is
 * missing, partly wrong or no JSON object. A missing file gives the defaults, a bad member costs
 * only that member and a log line, and a file that is no object is renamed so that its text is not
 * lost.
 */
#include "sdk/desktop/settings/ServiceSettings.h"

#include <gtest/gtest.h>

#include "testing/TestSupport.h"

namespace {

using sdk::ServiceSettings;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(ServiceSettingsTest, AMissingFileMeansNoAddressesAndAdsThatFill) {
  TempDir data;
  ServiceSettings settings = ServiceSettings::Load(data / ServiceSettings::FILE_NAME);
  // Joined together, the four addresses are empty only if each of them is.
  EXPECT_EQ(settings.timeHost + settings.configUrl + settings.collectorUrl + settings.catalogUrl, "");
  EXPECT_EQ(settings.ads.interstitial.fillRate, 1.0f);
  EXPECT_EQ(settings.ads.rewardedVideo.lengthSeconds, 5.0f);
}

TEST(ServiceSettingsTest, EveryMemberIsReadAndABadOneKeepsItsDefault) {
  TempDir data;
  // The rewardedVideo block sets all five of its members to valid values. In banner, 2 is out of
  // range for a fill rate and "soon" is no number; popup and volume are unknown names.
  WriteFile(data / ServiceSettings::FILE_NAME, R"({
    "timeHost": "http://127.0.0.1:8000", "configUrl": "http://127.0.0.1:8000/config",
    "collectorUrl": "http://127.0.0.1:8000/collect", "catalogUrl": "http://127.0.0.1:8000/catalog",
    "ads": {"rewardedVideo": {"fillRate": 0.5, "loadFailureCode": 2, "loadDelay": 3, "showFailureCode": 8, "length": 15},
            "banner": {"fillRate": 2, "loadDelay": "soon"},
            "popup": {}},
    "volume": 3})");
  testing_support::LogCapture log;
  ServiceSettings settings = ServiceSettings::Load(data / ServiceSettings::FILE_NAME);
  EXPECT_EQ(settings.timeHost, "http://127.0.0.1:8000");
  EXPECT_EQ(settings.configUrl, "http://127.0.0.1:8000/config");
  EXPECT_EQ(settings.collectorUrl, "http://127.0.0.1:8000/collect");
  EXPECT_EQ(settings.catalogUrl, "http://127.0.0.1:8000/catalog");
  const sdk::AdFormatSettings& video = settings.ads.rewardedVideo;
  EXPECT_EQ(video.fillRate, 0.5f);
  EXPECT_EQ(video.loadFailureCode, 2);
  EXPECT_EQ(video.loadDelaySeconds, 3.0f);
  EXPECT_EQ(video.showFailureCode, 8);
  EXPECT_EQ(video.lengthSeconds, 15.0f);
  // Both bad banner members fall back to their defaults of 1, each on its own.
  EXPECT_EQ(settings.ads.banner.fillRate, 1.0f);
  EXPECT_EQ(settings.ads.banner.loadDelaySeconds, 1.0f);
  // Each message names the member by its path from the root, so it can be found in the file.
  for (const char* where : {".ads.banner.fillRate is out of range", ".ads.banner.loadDelay is not a number",
                            ".ads.popup is not a setting", ".volume is not a setting"}) {
    EXPECT_TRUE(log.Contains(where)) << where;
  }
  // Bad members do not get the file moved aside; it stays where it was.
  EXPECT_TRUE(std::filesystem::exists(data / ServiceSettings::FILE_NAME));
}

TEST(ServiceSettingsTest, AFileThatIsNoJsonObjectIsKeptAsideAndTheDefaultsHold) {
  // The first text breaks off in the middle of an object, the second is valid JSON but an array.
  for (const char* content : {"{\"timeHost\": ", "[\"http://127.0.0.1:8000\"]"}) {
    TempDir data;
    WriteFile(data / ServiceSettings::FILE_NAME, content);
    testing_support::LogCapture log;
    ServiceSettings settings = ServiceSettings::Load(data / ServiceSettings::FILE_NAME);
    EXPECT_EQ(settings.timeHost, "") << content;
    EXPECT_TRUE(log.Contains("services.json.bad")) << content;
    // The file is moved, not copied: its old name is free afterwards and the text is found
    // unchanged under the new one.
    EXPECT_FALSE(std::filesystem::exists(data / ServiceSettings::FILE_NAME)) << content;
    EXPECT_EQ(testing_support::ReadFile(data / "services.json.bad"), content);
  }
}

}  // namespace
