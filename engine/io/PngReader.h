#pragma once
// PNG pictures read with libpng, which inflates about twice as fast as stb:
// decoding sets the pace of a screen full of level pictures.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

bool IsPng(std::span<const std::uint8_t> bytes);

// Files and ImageData keep rows top-down, textures bottom-up; reading them
// straight into place saves a flip pass.
enum class PngRows { TopDown, BottomUp };

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows in the order asked for
};

// Nothing, with `why` set, when the bytes are not a whole PNG or it has more
// than `maxPixels` (checked from the header, before any allocation).
std::optional<PngPixels> ReadPng(std::span<const std::uint8_t> bytes, long long maxPixels, PngRows rows,
                                 std::string& why);

}  // namespace engine
