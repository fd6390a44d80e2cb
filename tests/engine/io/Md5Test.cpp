/*
 * Checks MD5 digests against published texts, in one call and in pieces, and the hex form of
 * Hash128 in both directions.
 */
#include "engine/io/Md5.h"

#include <gtest/gtest.h>

namespace {

using engine::Hash128;
using engine::Md5;

struct Vector {
  const char* text;
  const char* digest;
};

// The test suite of RFC 1321.
constexpr Vector VECTORS[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Test, DigestsTheReferenceTexts) {
  for (const Vector& vector : VECTORS) EXPECT_EQ(Md5::Of(vector.text).ToHex(), vector.digest) << vector.text;
}

TEST(Md5Test, PiecesGiveTheDigestOfTheWhole) {
  // The longest text, 80 bytes, spans more than one 64-byte MD5 block. Pieces of 63, 64 and 65 end
  // just before, on and just after the block boundary.
  std::string text = VECTORS[6].text;
  for (std::size_t piece : {1, 7, 63, 64, 65}) {
    Md5 md5;
    // substr clips the last piece: in steps of 7 the final one holds 3 bytes.
    for (std::size_t at = 0; at < text.size(); at += piece) md5.Update(std::string_view(text).substr(at, piece));
    EXPECT_EQ(md5.Finish().ToHex(), VECTORS[6].digest) << "pieces of " << piece;
  }
}

TEST(Hash128Test, ParsesExactly32HexDigits) {
  // Upper-case digits are accepted, but ToHex writes lower case.
  auto parsed = Hash128::Parse("D41D8CD98F00B204E9800998ECF8427E");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, Md5::Of(""));
  EXPECT_EQ(parsed->ToHex(), "d41d8cd98f00b204e9800998ecf8427e");
  // Empty, 31 digits, 33 digits, a non-hex letter at the right length, and 31 digits padded to 32
  // characters by a space.
  for (const char* bad : {"", "d41d8cd98f00b204e9800998ecf8427", "d41d8cd98f00b204e9800998ecf8427e0",
                          "g41d8cd98f00b204e9800998ecf8427e", " d41d8cd98f00b204e9800998ecf8427"}) {
    EXPECT_FALSE(Hash128::Parse(bad)) << '"' << bad << '"';
  }
}

}  // namespace
