/*
 * Exercises the image codec in both directions: pictures are encoded, decoded again and compared,
 * and damaged bytes are fed in to see that decoding yields no picture and logs the failure.
 * Gradient supplies the varied test pictures. WithHugeSize alters the size fields in real encoder
 * output, and ChunkCrc recomputes the PNG checksum after that change, so the decoder meets the
 * size itself and not a checksum error.
 */
#include "engine/io/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/io/Base64.h"
#include "testing/TestSupport.h"

namespace {

using engine::ImageData;
using testing_support::LogCapture;

// Smooth colour ramps with an alpha pattern: what pictures look like, so JPEG
// error stays small, while every channel still varies.
ImageData Gradient(int width, int height) {
  // Both sizes must be at least 2, because the ramps divide by width - 1 and height - 1. At width
  // 48 the first channel runs from 0 at x = 0 to 47 * 255 / 47 = 255 in the last column.
  ImageData image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.push_back(std::uint8_t(x * 255 / (width - 1)));
      image.pixels.push_back(std::uint8_t(y * 255 / (height - 1)));
      image.pixels.push_back(std::uint8_t((x + y) * 127 / (width + height)));
      image.pixels.push_back(std::uint8_t((x * 7 + y * 3) % 256));
    }
  }
  return image;
}

TEST(ImageCodec, PngRoundTripIsExact) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 5}, std::pair{64, 64}}) {
    // Gradient would divide by zero at 1x1, so that size takes a filled picture instead.
    ImageData image = w == 1 ? ImageData::Filled(1, 1, 10, 20, 30, 0) : Gradient(w, h);
    std::vector<std::uint8_t> png = engine::EncodePng(image);
    ASSERT_FALSE(png.empty());
    std::optional<ImageData> decoded = engine::DecodeImage(png, "round trip");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, image) << w << "x" << h;
  }
}

TEST(ImageCodec, JpegRoundTripStaysClose) {
  ImageData image = Gradient(48, 32);
  std::vector<std::uint8_t> jpeg = engine::EncodeJpeg(image);
  // This must be an ASSERT: the next lines index into the vector. FF D8 is the marker that opens a
  // JPEG.
  ASSERT_GT(jpeg.size(), 3u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  std::optional<ImageData> decoded = engine::DecodeImage(jpeg, "jpeg");
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width, 48);
  ASSERT_EQ(decoded->height, 32);
  long totalError = 0;
  int worst = 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // Pixels are four bytes with alpha last, so indexes 3, 7, 11 and so on are checked apart and
    // stay out of the error totals.
    if (i % 4 == 3) {
      EXPECT_EQ(decoded->pixels[i], 255) << "JPEG has no alpha";
      continue;
    }
    int error = std::abs(int(decoded->pixels[i]) - int(image.pixels[i]));
    totalError += error;
    worst = std::max(worst, error);
  }
  // The mean covers the three colour bytes of each pixel: 48 * 32 * 3 = 4608 samples here.
  double meanError = double(totalError) / (image.pixels.size() / 4 * 3);
  EXPECT_LT(meanError, 3.0);
  EXPECT_LT(worst, 40);
  // Lower quality gives a smaller file: the setting reaches the encoder.
  EXPECT_LT(engine::EncodeJpeg(image, 10).size(), engine::EncodeJpeg(image, 95).size());
}

TEST(ImageCodec, PictureSurvivesTheTextForm) {
  ImageData image = Gradient(16, 16);
  std::string text = engine::Base64Encode(engine::EncodePng(image));
  std::optional<std::vector<std::uint8_t>> bytes = engine::Base64Decode(text);
  ASSERT_TRUE(bytes);
  std::optional<ImageData> decoded = engine::DecodeImage(*bytes, "avatar");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, image);
}

TEST(ImageCodec, FileIsDecodedByItsContent) {
  testing_support::TempDir dir;
  ImageData image = Gradient(8, 4);
  std::vector<std::uint8_t> png = engine::EncodePng(image);
  // PNG bytes under a .jpg name: loading succeeds only if the format is taken from the content and
  // not from the extension.
  testing_support::WriteFile(dir / "picture.jpg", std::string(png.begin(), png.end()));
  std::optional<ImageData> loaded = engine::LoadImageFile(dir / "picture.jpg");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, image);
  LogCapture log;
  EXPECT_FALSE(engine::LoadImageFile(dir / "missing.png"));
  EXPECT_TRUE(log.Contains("missing.png"));
}

// A header claiming 8000 x 8000 pixels (above the limit, below what the
// libraries refuse themselves), patched into real encoder output.
// The CRC-32 a PNG chunk ends with, over its type and data.
std::uint32_t ChunkCrc(std::span<const std::uint8_t> typeAndData) {
  // Bitwise CRC-32, lowest bit first. The term 0u - (crc & 1u) is all ones when the low bit is set
  // and zero otherwise, so the polynomial is mixed in only for a set bit, without a branch.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : typeAndData) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Changes its own by-value copy, so the caller's png and jpeg stay intact for the other cases. The
// PNG branch writes up to index 32 and so needs at least 33 bytes.
std::vector<std::uint8_t> WithHugeSize(std::vector<std::uint8_t> bytes, bool png) {
  if (png) {
    // IHDR data starts at 16: width and height as big-endian 32-bit numbers.
    for (int offset : {16, 20}) {
      // 8000 is 0x1F40, so the four bytes become 00 00 1F 40.
      bytes[offset] = bytes[offset + 1] = 0;
      bytes[offset + 2] = 0x1F;
      bytes[offset + 3] = 0x40;
    }
    // A hostile header comes with a checksum that matches it: 4 type and
    // 13 data bytes from 12, the CRC after them.
    const std::uint32_t crc = ChunkCrc(std::span(bytes).subspan(12, 17));
    // Most significant byte first: the shifts are 24, 16, 8 and 0 for bytes 29 to 32.
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return bytes;
  }
  // The scan starts after the two-byte opening marker. The bound i + 8 < size keeps the last
  // write, at k + 1 = i + 8, inside the vector. C0 marks a baseline frame and C2 a progressive
  // one.
  for (std::size_t i = 2; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      // Frame header: marker, length (2), precision (1), height (2), width (2).
      for (std::size_t k : {i + 5, i + 7}) {
        bytes[k] = 0x1F;
        bytes[k + 1] = 0x40;
      }
      return bytes;
    }
  }
  ADD_FAILURE() << "no frame header in the JPEG";
  return bytes;
}

TEST(ImageCodec, BadBytesGiveNothingAndALogLine) {
  ImageData image = Gradient(32, 32);
  std::vector<std::uint8_t> png = engine::EncodePng(image);
  std::vector<std::uint8_t> jpeg = engine::EncodeJpeg(image);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Filled in where the log must also say why the bytes were refused.
    const char* reason = "";
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
      {"png signature only", {png.begin(), png.begin() + 8}},
      {"truncated png", {png.begin(), png.begin() + png.size() / 2}},
      {"truncated jpeg", {jpeg.begin(), jpeg.begin() + jpeg.size() / 2}},
      {"jpeg header only", {jpeg.begin(), jpeg.begin() + 3}},
      {"huge png", WithHugeSize(png, true), "too large"},
      {"huge jpeg", WithHugeSize(jpeg, false), "too large"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a line logged for an earlier case cannot satisfy this one.
    LogCapture log;
    EXPECT_FALSE(engine::DecodeImage(c.bytes, c.name)) << c.name;
    EXPECT_TRUE(log.Contains(c.name)) << c.name;
    EXPECT_TRUE(log.Contains(c.reason)) << c.name;
  }
}

TEST(ImageCodec, EmptyPictureIsNotEncoded) {
  LogCapture log;
  EXPECT_TRUE(engine::EncodePng(ImageData{}).empty());
  EXPECT_TRUE(engine::EncodeJpeg(ImageData{}).empty());
  EXPECT_TRUE(log.Contains("cannot encode"));
}

}  // namespace
