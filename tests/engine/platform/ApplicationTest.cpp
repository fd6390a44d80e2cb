/*
 * Exercises Application's static interface, from the device identifier and data folder to URL
 * filtering, languages and the quit flag. The state behind these calls belongs to the process and
 * not to an object, so what one test sets is still in force for the next unless it is put back.
 * Tests that read or write files therefore point the data path at a temporary folder first, and
 * others end by clearing the quit request, the URL opener or the language override. Log messages
 * are checked through a LogCapture that is alive during the call under test.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "testing/TestSupport.h"

namespace {

using engine::Application;
using engine::SystemLanguage;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// The identifier lives in the folder, so the path has to be set before it is asked for. Visiting
// first, second and first again shows that the answer follows the folder and is not fixed by the
// first call in the process.
TEST(ApplicationDeviceId, StableInOneFolderAndDistinctAcrossFolders) {
  TempDir first, second;
  Application::SetPersistentDataPath(first.path());
  std::string id = Application::DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // npos means that no character falls outside the set, so an uppercase digit or a stray newline
  // would fail here.
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(ReadFile(first / "device_id.txt"), id);

  Application::SetPersistentDataPath(second.path());
  std::string other = Application::DeviceUniqueIdentifier();
  EXPECT_NE(other, id);

  // Coming back to the first folder reads the kept identifier, as a new run would.
  Application::SetPersistentDataPath(first.path());
  EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
}

// The kept file ends in a newline and the expected identifier does not, so reading has to trim it.
// Content of the wrong form is replaced by a new identifier that is also written back, which keeps
// the next run stable.
TEST(ApplicationDeviceId, ReadsAKeptIdentifierAndReplacesADamagedOne) {
  TempDir dir;
  WriteFile(dir / "device_id.txt", "0123456789abcdef0123456789abcdef\n");
  Application::SetPersistentDataPath(dir.path());
  EXPECT_EQ(Application::DeviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");

  TempDir damaged;
  WriteFile(damaged / "device_id.txt", "not an id");
  // Created before the path is set, so a message from either of the two calls below is caught.
  testing_support::LogCapture log;
  Application::SetPersistentDataPath(damaged.path());
  std::string id = Application::DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(ReadFile(damaged / "device_id.txt"), id);
  EXPECT_TRUE(log.Contains("damaged"));
}

TEST(ApplicationDataFolder, PointsPreferencesAtTheFolder) {
  TempDir dir;
  Application::SetPersistentDataPath(dir / "nested" / "data");
  // Neither level exists in a new temporary folder, so setting the path has to create both.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "nested" / "data"));
  EXPECT_EQ(engine::PlayerPrefs::File(), dir / "nested" / "data" / "prefs.json");
  engine::PlayerPrefs::SetInt("firstOpen", 1);
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  EXPECT_NE(ReadFile(dir / "nested" / "data" / "prefs.json").find("\"firstOpen\": 1"), std::string::npos);
  // The preferences are static, so without this firstOpen would stay set for tests that run later.
  engine::PlayerPrefs::DeleteAll();
  ASSERT_TRUE(engine::PlayerPrefs::Save());
}

TEST(ApplicationOpenUrl, OnlyWebAndStoreAddressesReachTheSystem) {
  std::vector<std::string> opened;
  // Takes the place of the system's handler and reports success, so that the result of OpenURL
  // depends on the filter alone. It refers to a local vector and must not stay installed after
  // this test.
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool allowed;
  };
  // The scheme is compared without regard to case, and it needs both the "//" and something after
  // it. A space or a newline is refused even when the scheme is an allowed one.
  const Case cases[] = {
      {"https://example.com/page?a=1", true},
      {"http://example.com", true},
      {"HTTPS://example.com", true},
      {"market://details?id=com.brimble.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"https://", false},
      {"https:example.com", false},
      {"example.com", false},
      {"", false},
      {"https://example.com/\n--flag", false},
      {"https://example.com/a b", false},
  };
  for (const Case& c : cases) {
    opened.clear();
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
    EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
    // The log must agree in both directions: a refusal is reported, and an accepted address leaves
    // no such message.
    EXPECT_EQ(log.Contains("refused"), !c.allowed) << c.url;
  }
  // The opener's own failure is reported as such.
  Application::SetUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  Application::SetUrlOpener({});
}

TEST(ApplicationLanguage, LocalesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // Region, encoding and modifier are ignored for most languages, but Chinese looks further: "zh"
  // alone stays general, CN or Hans gives Simplified, TW or Hant gives Traditional.
  const Case cases[] = {
      {"fr_FR.UTF-8", SystemLanguage::French},
      {"de_DE@euro", SystemLanguage::German},
      {"pt-BR", SystemLanguage::Portuguese},
      {"ru", SystemLanguage::Russian},
      {"es_MX", SystemLanguage::Spanish},
      {"en_US.UTF-8", SystemLanguage::English},
      {"zh", SystemLanguage::Chinese},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"nb_NO", SystemLanguage::Norwegian},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language)
        << c.locale << " gave " << engine::LanguageName(engine::LanguageFromLocale(c.locale));
  }
}

TEST(ApplicationLanguage, OverrideBeatsTheSystemLocale) {
  ::setenv("LANG", "de_DE.UTF-8", 1);
  ::unsetenv("LANGUAGE");
  // An empty override means none, which lets the locale set above show through.
  ASSERT_TRUE(Application::SetLanguageOverride(""));
  EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::German);

  // Names are matched without regard to case.
  EXPECT_TRUE(Application::SetLanguageOverride("spanish"));
  EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Spanish);
  // The game's text column names name languages too.
  EXPECT_TRUE(Application::SetLanguageOverride("China"));
  EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Chinese);
  EXPECT_TRUE(Application::SetLanguageOverride("Russia"));
  EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Russian);
  EXPECT_TRUE(Application::SetLanguageOverride("zh_TW"));
  EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::ChineseTraditional);
  {
    LogCapture log;
    EXPECT_FALSE(Application::SetLanguageOverride("Klingon"));
    EXPECT_TRUE(log.Contains("Klingon"));
  }
  // The rejected name leaves the earlier override in force instead of falling back to the system
  // locale.
  EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::ChineseTraditional);
  ASSERT_TRUE(Application::SetLanguageOverride(""));
  EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::German);
}

TEST(ApplicationRequests, QuitIsRequestedUntilCleared) {
  // The flag may still be raised from earlier in the process, so the starting state is set and not
  // assumed.
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace
