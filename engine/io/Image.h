#pragma once
// Pictures in memory as 8-bit RGBA, rows from top to bottom, as files store
// them. Decoding takes PNG and JPEG; encoding gives PNG or JPEG. Bytes that are
// not a picture give an empty result and a log line naming where they came from.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

  // A width x height picture of one colour.
  static ImageData Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  bool operator==(const ImageData&) const = default;
};

// Decoding refuses pictures above this many pixels before allocating them, so
// a damaged or hostile header cannot ask for gigabytes.
constexpr std::int64_t MAX_IMAGE_PIXELS = std::int64_t{1} << 25;
constexpr int DEFAULT_JPEG_QUALITY = 75;

// where names the source in log lines (a file, a record field).
std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes, std::string_view where);
std::optional<ImageData> LoadImageFile(const std::filesystem::path& file);

// Empty, with a log line, for a picture without pixels.
std::vector<std::uint8_t> EncodePng(const ImageData& image);
// Alpha is dropped; quality 1 to 100.
std::vector<std::uint8_t> EncodeJpeg(const ImageData& image, int quality = DEFAULT_JPEG_QUALITY);

}  // namespace engine
