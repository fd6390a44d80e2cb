#pragma once
// PNG pictures decoded with libpng, which inflates about twice as fast as
// stb: decoding sets the pace of a screen full of level pictures.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class Texture;

bool IsPng(std::span<const std::uint8_t> bytes);
// RGBA8 rows bottom-up; nullptr when the bytes are not a whole PNG or it has
// more than `maxPixels`.
std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string name, long long maxPixels);

}  // namespace engine
