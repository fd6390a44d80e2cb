/*
 * Turns picture files into textures and sprites. A sprite load goes through the texture loader,
 * which reads the whole file and passes the bytes to DecodeTexture; PNG data goes to ReadPng and
 * the rest to stb. Both paths share one pixel limit and give bottom-up RGBA8 rows. A failed decode
 * travels up as nullptr until the texture loader swaps in the magenta texture.
 */
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/PngReader.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/Texture.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> IMAGE_EXTENSIONS{".png", ".jpg", ".jpeg"};
constexpr int MISSING_SIZE = 4;
// Checked from the header before decoding, so a damaged or hostile file
// cannot make us allocate gigabytes.
constexpr long long MAX_TEXTURE_PIXELS = 1LL << 25;

// The long long parameters keep the product exact: 65536 × 65536 would overflow an int, but here
// gives 4294967296 and is refused.
bool FitsInMemory(long long width, long long height) { return width * height <= MAX_TEXTURE_PIXELS; }

std::shared_ptr<Texture> DecodeWithStb(std::span<const std::uint8_t> bytes, std::string name) {
  // stb takes the length as an int, so a larger size would not survive the casts below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) ||
      !FitsInMemory(width, height)) {
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
  // count, so row sizes must not use it.
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!decoded) return nullptr;
  // stb hands rows top-down; textures keep them bottom-up.
  std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> rgba(rowBytes * height);
  // With height 3, decoded row 0 lands in row 2 and decoded row 2 in row 0.
  for (int y = 0; y < height; ++y) {
    std::memcpy(&rgba[rowBytes * (height - 1 - y)], decoded + rowBytes * y, rowBytes);
  }
  stbi_image_free(decoded);
  return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

}  // namespace

std::shared_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.empty()) return nullptr;
  // The content picks the decoder, not the extension: a PNG named .jpg still decodes.
  if (IsPng(bytes)) {
    std::string why;
    std::optional<PngPixels> png = ReadPng(bytes, MAX_TEXTURE_PIXELS, PngRows::BottomUp, why);
    return png ? std::make_shared<Texture>(std::move(name), png->width, png->height, std::move(png->rgba)) : nullptr;
  }
  return DecodeWithStb(bytes, std::move(name));
}

std::shared_ptr<Texture> MissingTexture(std::string name) {
  return Texture::Filled(std::move(name), MISSING_SIZE, MISSING_SIZE, {1, 0, 1, 1});
}

std::span<const std::string_view> ResourceLoader<Texture>::Extensions() { return IMAGE_EXTENSIONS; }

std::shared_ptr<Texture> ResourceLoader<Texture>::FromFile(const std::filesystem::path& file, std::string_view name) {
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (auto texture = bytes ? DecodeTexture(AsBytes(*bytes), std::string(name)) : nullptr) return texture;
  LogError("Texture: cannot decode " + file.string() + " (not a PNG or JPEG, or over " +
           std::to_string(MAX_TEXTURE_PIXELS) + " pixels), showing a magenta placeholder");
  return MissingTexture(std::string(name));
}

std::span<const std::string_view> ResourceLoader<Sprite>::Extensions() { return IMAGE_EXTENSIONS; }

std::shared_ptr<Sprite> ResourceLoader<Sprite>::FromFile(const std::filesystem::path& file, std::string_view name) {
  // Never null, since a failed decode gives the placeholder. The rect is built first because the
  // texture is moved away below.
  auto texture = ResourceLoader<Texture>::FromFile(file, name);
  Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return std::make_shared<Sprite>(std::move(texture), rect, Vec2{0.5f, 0.5f}, Sprite::DEFAULT_PIXELS_PER_UNIT,
                                  std::string(name));
}

}  // namespace engine
