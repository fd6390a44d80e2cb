/*
 * Tests PlayerPrefs, a store of typed values with static functions and one current file. Load
 * chooses the file and reads it, the setters change values in memory, and Save writes them out.
 * Because that state is shared by the whole process, the fixture points it at a new temporary
 * folder before each test and detaches it afterwards. Tests that need proof of what reached the
 * disk load the file again before reading values.
 */
#include "engine/io/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <limits>

#include "testing/TestSupport.h"

namespace {

using engine::PlayerPrefs;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Load(dir / "prefs.json"); }
  void TearDown() override {
    // Leave nothing pending that the next test's Load would write into a removed folder.
    PlayerPrefs::DeleteAll();
    // Load saves pending changes to the old file before it switches, so this has to run while dir
    // still exists. As a member, dir is destroyed after TearDown.
    PlayerPrefs::Load({});
  }
  TempDir dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndLoad) {
  PlayerPrefs::SetInt("gameCount", 42);
  // The extremes of int show that numbers are not narrowed or rounded on their way through the
  // file.
  PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
  PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
  // 0.1f has no exact binary value, so the exact comparison below demands that enough digits are
  // written. 3.0e38f lies close to the largest float.
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("big", 3.0e38f);
  // Quotes, a backslash, a newline and a three-byte UTF-8 character all need correct escaping or
  // copying to come back unchanged.
  PlayerPrefs::SetString("catalogue", "[{\"name\": \"a\\tb\"}]\n\xE4\xB8\xAD");
  PlayerPrefs::SetString("key with \"quotes\" and \xC3\xA9", "");
  ASSERT_TRUE(PlayerPrefs::Save());
  // No temporary file may be left beside the real one after a successful save.
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));

  // A fresh run: the values below can only come from the file.
  PlayerPrefs::Load({});
  PlayerPrefs::Load(dir / "prefs.json");
  EXPECT_EQ(PlayerPrefs::GetInt("gameCount"), 42);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("big"), 3.0e38f);
  EXPECT_EQ(PlayerPrefs::GetString("catalogue"), "[{\"name\": \"a\\tb\"}]\n\xE4\xB8\xAD");
  EXPECT_TRUE(PlayerPrefs::HasKey("key with \"quotes\" and \xC3\xA9"));
  // The fallback differs from the stored empty string, so an empty value is told apart from a
  // missing key.
  EXPECT_EQ(PlayerPrefs::GetString("key with \"quotes\" and \xC3\xA9", "fallback"), "");
}

// Types are strict: an int is not widened to a float, a float is not cut to an int, and the string
// "3" is not parsed as a number.
TEST_F(PlayerPrefsTest, WrongTypeOrMissingKeyGivesTheFallback) {
  PlayerPrefs::SetInt("n", 1);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "3");
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("n", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  // Setting with another type replaces the value and its type.
  PlayerPrefs::SetString("n", "text");
  EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("n"), "text");
}

TEST_F(PlayerPrefsTest, DeletionsAreSavedToo) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  // The key is already in the file from the first save, so the second save has to take it out and
  // not just add to what is there.
  PlayerPrefs::DeleteKey("a");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Load(dir / "prefs.json");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Load(dir / "prefs.json");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, SwitchingFilesSavesPendingChangesFirst) {
  PlayerPrefs::SetInt("firstOpen", 1);
  TempDir other;
  // No Save is called here. Load has to write firstOpen to the first file and then drop it from
  // memory, which the two checks below show in turn.
  PlayerPrefs::Load(other / "prefs.json");
  EXPECT_FALSE(PlayerPrefs::HasKey("firstOpen"));
  PlayerPrefs::Load(dir / "prefs.json");
  EXPECT_EQ(PlayerPrefs::GetInt("firstOpen"), 1);
}

TEST_F(PlayerPrefsTest, NonFiniteFloatIsRefused) {
  LogCapture log;
  PlayerPrefs::SetFloat("x", 1.0f);
  // A refused value leaves the earlier 1.0 in place, and for y, which had none, no key is created.
  // JSON has no notation for NaN or infinity.
  PlayerPrefs::SetFloat("x", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("y", std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetFloat("x"), 1.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey("y"));
  EXPECT_TRUE(log.Contains("non-finite"));
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndRetried) {
  TempDir other;
  // The parent folder does not exist yet, so the first Save has nowhere to write.
  std::filesystem::path file = other / "missing-folder" / "prefs.json";
  PlayerPrefs::Load(file);
  PlayerPrefs::SetInt("countAds", 5);
  {
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("missing-folder"));
  }
  std::filesystem::create_directories(file.parent_path());
  // Nothing is set between the two saves, so this one can write countAds only if the failed
  // attempt left the change pending.
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Load(file);
  EXPECT_EQ(PlayerPrefs::GetInt("countAds"), 5);
}

struct DamagedCase {
  const char* name;
  // A std::string and not a C string, because the binary case starts with a NUL byte.
  std::string content;
};

class PlayerPrefsDamagedTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PlayerPrefsDamagedTest, StartsEmptyAndKeepsTheFileAside) {
  WriteFile(dir / "prefs.json", GetParam().content);
  LogCapture log;
  // SetUp already loaded this path before the file existed, so Load must read it again even when
  // the path is unchanged.
  PlayerPrefs::Load(dir / "prefs.json");
  EXPECT_FALSE(PlayerPrefs::HasKey("blockAds"));
  EXPECT_TRUE(log.Contains("prefs.json.bad")) << GetParam().name;
  EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), GetParam().content);

  PlayerPrefs::SetInt("blockAds", 0);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Saving new values must leave the copy set aside untouched, since it holds the player's old
  // data.
  EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), GetParam().content);
  PlayerPrefs::Load(dir / "prefs.json");
  // The fallback 1 differs from the stored 0, so a 0 proves the value came from the file.
  EXPECT_EQ(PlayerPrefs::GetInt("blockAds", 1), 0);
}

// The array case is valid JSON but not an object, so it counts as damaged too. The binary length
// of 10 is three raw bytes plus the seven of "garbage". Case names become part of the test names,
// so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, PlayerPrefsDamagedTest,
                         ::testing::Values(DamagedCase{"truncated", "{\"blockAds\": 1, \"gam"},
                                           DamagedCase{"empty", ""}, DamagedCase{"array", "[1, 2]"},
                                           DamagedCase{"binary", std::string("\0\xFF\x13garbage", 10)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, UnusableEntriesAreDroppedAndTheRestKept) {
  // 4294967296 is 2^32 and would wrap to 0 in a 32-bit int; -2147483649 is one below the smallest
  // int. Both must be dropped and not stored altered.
  WriteFile(dir / "prefs.json",
            R"({"ok": 3, "tooBig": 4294967296, "tooSmall": -2147483649, "flag": true, "list": [1], "f": 1.5})");
  LogCapture log;
  PlayerPrefs::Load(dir / "prefs.json");
  EXPECT_EQ(PlayerPrefs::GetInt("ok"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
  for (const char* key : {"tooBig", "tooSmall", "flag", "list"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << key;
  }
  // The file as a whole was readable, so bad entries alone do not cause it to be set aside.
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.bad"));
}

}  // namespace
