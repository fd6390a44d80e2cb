/*
 * Checks the record of a downloadable asset bundle: when it expires, how its size reads, which
 * build it points to and how a list of records goes to JSON and back. The record keeps its values
 * as text and its methods parse them when asked, so a size or hash that cannot be read gives 0 or
 * a default hash. FromJson is stricter: it refuses the whole text, returns nothing and puts the
 * reason into why.
 */
#include "game/delivery/AssetBundleSettings.h"

#include <gtest/gtest.h>

namespace {

// Sets the Android members and leaves the ios ones unset. The hash mixes lower and upper case,
// which the tests on hashes and stored text rely on.
AssetBundleSettings Record(std::string expireVersion, std::string size = "") {
  AssetBundleSettings record;
  record.name = "levels";
  record.android = "https://cdn.example/levels.zip";
  record.android_128 = "0123456789abcdef0123456789ABCDEF";
  record.android_expire_version = std::move(expireVersion);
  record.android_size = std::move(size);
  return record;
}

TEST(AssetBundleSettingsTest, ExpiresOnceTheApplicationReachesItsVersion) {
  struct Case {
    const char* expireVersion;
    const char* applicationVersion;
    bool expired;
  };
  // Versions compare number by number: 1.10.0 is past 1.2.0 because 10 is more than 2, though as
  // text it would sort before it. An equal version has already expired.
  const Case cases[] = {
      {"1.2.0", "1.1.9", false}, {"1.2.0", "1.2.0", true}, {"1.2.0", "1.2.1", true},
      {"1.2.0", "1.10.0", true}, {"1.2", "1.1.99", false}, {"", "99.0.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expireVersion) + " at " + c.applicationVersion);
    EXPECT_EQ(Record(c.expireVersion).Expired(c.applicationVersion), c.expired);
  }
}

TEST(AssetBundleSettingsTest, SizeTextWithSeparatorsCountsAndOtherTextIsZero) {
  struct Case {
    const char* size;
    std::uint64_t bytes;
    float megabytes;
  };
  // A megabyte is 1024 * 1024 = 1048576 bytes, so 524288 gives 0.5. Commas are dropped, but a unit
  // or a minus sign makes the entire text count as 0.
  const Case cases[] = {
      {"1,048,576", 1048576, 1.0f},
      {"1048576", 1048576, 1.0f},
      {"3,145,728", 3145728, 3.0f},
      {"524288", 524288, 0.5f},
      {"", 0, 0},
      {"big", 0, 0},
      {"12 MB", 0, 0},
      {"-5", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(Record("", c.size).GetSizeInBytes(), c.bytes);
    EXPECT_FLOAT_EQ(Record("", c.size).GetSizeInMb(), c.megabytes);
  }
}

TEST(AssetBundleSettingsTest, TheDesktopUsesTheAndroidBuild) {
  AssetBundleSettings record = Record("");
  // The ios values differ from the Android ones, so a pick of the wrong build would show.
  record.ios = "https://cdn.example/ios/levels.zip";
  record.ios_128 = "ffffffffffffffffffffffffffffffff";
  EXPECT_EQ(record.GetURI(), "https://cdn.example/levels.zip");
  // The hash is parsed rather than passed through, so its upper-case half comes back in lower
  // case.
  EXPECT_EQ(record.GetHash().ToHex(), "0123456789abcdef0123456789abcdef");
  record.android_128 = "not a hash";
  EXPECT_EQ(record.GetHash(), engine::Hash128{});
}

TEST(AssetBundleSettingsTest, MatchesIgnoresExpiryAndSize) {
  AssetBundleSettings stored = Record("1.0.0", "10");
  AssetBundleSettings sameBundle = Record("2.0.0", "20");
  EXPECT_TRUE(stored.Matches(sameBundle));
  AssetBundleSettings newVersion = stored;
  // Another hash means other contents under the same name, so the stored record no longer matches.
  newVersion.android_128 = "ffffffffffffffffffffffffffffffff";
  EXPECT_FALSE(stored.Matches(newVersion));
  AssetBundleSettings otherName = stored;
  otherName.name = "pictures";
  EXPECT_FALSE(stored.Matches(otherName));
}

TEST(AssetBundleSettingsTest, CatalogueIsStoredAsNineMembersInOrderWithNullsForEmptyOnes) {
  const std::string text = AssetBundleSettings::ToJson({Record("1.2.0", "1,024")});
  // Compared character by character, which makes the order of the members part of the format. The
  // size keeps its comma because it is stored as text.
  EXPECT_EQ(text, R"([{"name":"levels","android":"https://cdn.example/levels.zip",)"
                  R"("android_128":"0123456789abcdef0123456789ABCDEF","android_expire_version":"1.2.0",)"
                  R"("android_size":"1,024","ios":null,"ios_128":null,"ios_expire_version":null,"ios_size":null}])");
  std::string why;
  auto read = AssetBundleSettings::FromJson(text, why);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  // This record has neither the expiry nor the size of the stored one, and Matches leaves both
  // aside.
  EXPECT_TRUE((*read)[0].Matches(Record("")));
  EXPECT_EQ((*read)[0].android_size, "1,024");
  EXPECT_EQ((*read)[0].ios, "");
}

TEST(AssetBundleSettingsTest, TextThatIsNotACatalogueReadsAsNothing) {
  std::string why;
  // In turn: no JSON at all, an object in place of the array, an array of numbers, a name that is
  // not text, and an array cut short.
  for (const char* text : {"not json", "{\"name\":\"levels\"}", "[1, 2]", R"([{"name": 5}])", "[{\"name\": \"a\"}"}) {
    SCOPED_TRACE(text);
    // Cleared each time, or the reason left by the text before would satisfy the check below.
    why.clear();
    EXPECT_FALSE(AssetBundleSettings::FromJson(text, why));
    EXPECT_FALSE(why.empty());
  }
  ASSERT_TRUE(AssetBundleSettings::FromJson("", why));
  EXPECT_TRUE(AssetBundleSettings::FromJson("", why)->empty());
  // An empty array is a catalogue without records. The result is set, which tells it apart from a
  // refusal.
  ASSERT_TRUE(AssetBundleSettings::FromJson("[]", why));
  EXPECT_TRUE(AssetBundleSettings::FromJson("[]", why)->empty());
}

// A catalogue far beyond what the game ships is refused, not stored and
// tried: at its bounds it is read, one past them it is not.
TEST(AssetBundleSettingsTest, ACatalogueBeyondItsBoundsIsRefused) {
  // Builds an array of count records, each with just a name of nameLength letters. With 4 letters
  // a record takes 15 characters, so n records and their commas and brackets come to 16 * n + 1
  // bytes; this must stay within MAX_TEXT_BYTES for the record limit to be the one reached.
  auto records = [](std::size_t count, std::size_t nameLength) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i)
      text += std::string(i ? "," : "") + "{\"name\":\"" + std::string(nameLength, 'a') + "\"}";
    return text + "]";
  };
  std::string why;
  EXPECT_TRUE(AssetBundleSettings::FromJson(records(AssetBundleSettings::MAX_RECORDS, 4), why)) << why;
  EXPECT_FALSE(AssetBundleSettings::FromJson(records(AssetBundleSettings::MAX_RECORDS + 1, 4), why));
  // The reason is checked as well, so that a refusal on other grounds does not pass for this
  // limit.
  EXPECT_NE(why.find("records, more than"), std::string::npos) << why;
  EXPECT_TRUE(AssetBundleSettings::FromJson(records(1, AssetBundleSettings::MAX_MEMBER_LENGTH), why)) << why;
  EXPECT_FALSE(AssetBundleSettings::FromJson(records(1, AssetBundleSettings::MAX_MEMBER_LENGTH + 1), why));
  EXPECT_NE(why.find("longer than"), std::string::npos) << why;
  EXPECT_FALSE(AssetBundleSettings::FromJson(std::string(AssetBundleSettings::MAX_TEXT_BYTES + 1, ' '), why));
  EXPECT_NE(why.find("bytes, more than"), std::string::npos) << why;
}

}  // namespace
