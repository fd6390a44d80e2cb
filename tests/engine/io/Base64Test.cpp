/*
 * Checks Base64 encoding and decoding against fixed pairs, by round trips, and with text that has
 * to be refused. Refused text must both give an empty result and log a message.
 */
#include "engine/io/Base64.h"

#include <gtest/gtest.h>

#include "testing/TestSupport.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The pairs cover inputs that end with two, one and no padding characters. The bytes FB FF are
// there because they produce both "+" and "/".
TEST(Base64, KnownVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF", "+/8="},
  };
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(engine::Base64Encode(Bytes(plain)), encoded);
    EXPECT_EQ(engine::Base64Decode(encoded), Bytes(plain)) << encoded;
  }
}

// The short lengths go through each remainder of the three-byte group, and length 256 takes in all
// byte values.
TEST(Base64, EveryByteValueAndLengthRoundTrips) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(std::uint8_t(255 - i));
  for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 255u, 256u}) {
    std::vector<std::uint8_t> bytes(all.begin(), all.begin() + length);
    std::string text = engine::Base64Encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(engine::Base64Decode(text), bytes) << length;
  }
}

TEST(Base64, LineBreaksAndSpacesAreSkipped) {
  EXPECT_EQ(engine::Base64Decode("Zm9v\r\nYmFy"), Bytes("foobar"));
  EXPECT_EQ(engine::Base64Decode(" Zm8=\n"), Bytes("fo"));
}

// Covers missing, surplus and misplaced padding, data after padding, the URL-style characters "-"
// and "_", and a byte outside ASCII. The capture is new for each text, so an earlier message
// cannot satisfy the check.
TEST(Base64, BadTextGivesNothing) {
  for (const char* bad :
       {"Zm9", "Zg", "Z", "Zg=", "Zm9v=", "=Zm9", "Zm=v", "Zg==Zg==", "Zg===", "Zm9v!", "Zm9-", "Zm9_", "Zm9v\x80"}) {
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::Base64Decode(bad)) << bad;
    EXPECT_TRUE(log.Contains("Base64")) << bad;
  }
}

}  // namespace
