/*
 * Converts avatar pictures between textures and Base64 text. Both directions pass through
 * FlipRows, since flipping twice restores the original order.
 */
#include "game/shell/AvatarText.h"

#include <cstring>

#include "engine/io/Base64.h"
#include "engine/io/Image.h"
#include "engine/sprite/Texture.h"

namespace {

// Textures keep their rows bottom-up, pictures in files top-down.
std::vector<std::uint8_t> FlipRows(std::span<const std::uint8_t> pixels, int width, int height) {
  // Four bytes per pixel. The cast comes before the multiplication so that a large width cannot
  // overflow int. `pixels` must hold at least height rows of this size.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    std::memcpy(&flipped[static_cast<std::size_t>(height - 1 - y) * row], &pixels[static_cast<std::size_t>(y) * row],
                row);
  }
  return flipped;
}

}  // namespace

std::string AvatarTextOf(const engine::Texture& picture) {
  engine::ImageData image;
  image.width = picture.width();
  image.height = picture.height();
  image.pixels = FlipRows(picture.pixels(), picture.width(), picture.height());
  std::vector<std::uint8_t> jpeg = engine::EncodeJpeg(image);
  return jpeg.empty() ? std::string() : engine::Base64Encode(jpeg);
}

std::shared_ptr<engine::Texture> AvatarPictureOf(std::string_view text, std::string_view where) {
  std::optional<std::vector<std::uint8_t>> bytes = engine::Base64Decode(text);
  if (!bytes) return nullptr;
  std::optional<engine::ImageData> image = engine::DecodeImage(*bytes, where);
  // A decoded picture without area counts as no picture, so callers have just nullptr to test.
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  return std::make_shared<engine::Texture>(std::string(where), image->width, image->height,
                                           FlipRows(image->pixels, image->width, image->height));
}
