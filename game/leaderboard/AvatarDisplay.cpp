/*
 * Decodes the avatar text into a texture, sets it on the image and decides from its content what
 * the text field shows. An empty string, bad Base64 and an undecodable picture all end in the same
 * white pixel, so ShowAvatar has a single blank test to make. Image and text are optional, each
 * being checked before use.
 */
#include "game/leaderboard/AvatarDisplay.h"

#include <cctype>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/io/Base64.h"
#include "engine/io/Image.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/FlatColour.h"
#include "game/delivery/ResourceManager.h"

namespace {

// The picture the text carries, or a 1 × 1 one (which counts as blank).
std::shared_ptr<engine::Texture> DecodeAvatar(const std::string& base64) {
  std::optional<engine::ImageData> image;
  if (!base64.empty()) {
    if (std::optional<std::vector<std::uint8_t>> bytes = engine::Base64Decode(base64)) {
      image = engine::DecodeImage(*bytes, "avatar");
    }
  }
  if (!image || image->width <= 0 || image->height <= 0) {
    return engine::Texture::Filled("avatar", 1, 1, engine::Color::White());
  }
  // Files keep rows top-down, textures bottom-up.
  const std::size_t row = static_cast<std::size_t>(image->width) * 4;
  // Rows are mirrored whole: in a picture three rows high, row 0 lands at 2 and row 1 stays.
  std::vector<std::uint8_t> flipped(image->pixels.size());
  for (int y = 0; y < image->height; ++y) {
    std::memcpy(flipped.data() + static_cast<std::size_t>(image->height - 1 - y) * row,
                image->pixels.data() + static_cast<std::size_t>(y) * row, row);
  }
  return std::make_shared<engine::Texture>("avatar", image->width, image->height, std::move(flipped));
}

// The name's first character when it is a letter (any character beyond
// ASCII counts as one), else nothing.
std::string Initial(const std::string& name) {
  if (name.empty()) return {};
  // Unsigned, since isalpha is undefined for most negative values and the ASCII test needs bytes
  // from 0x80 up to stay large.
  const auto first = static_cast<unsigned char>(name[0]);
  if (first < 0x80) return std::isalpha(first) ? std::string(1, name[0]) : std::string();
  // Takes the lead byte and its continuation bytes, so "é" in UTF-8 gives two bytes, not half a
  // character.
  std::size_t length = 1;
  while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) ++length;
  return name.substr(0, length);
}

}  // namespace

namespace MyUtils {

void ShowAvatar(const std::string& base64, engine::Image* avatar, const std::string& name, engine::Text* nameText) {
  std::shared_ptr<engine::Texture> picture = DecodeAvatar(base64);
  const bool blank = MyUtils::IsTex2DLiquid(*picture);
  if (avatar) avatar->SetSprite(engine::Sprite::Create(picture));
  if (!blank) {
    if (nameText) nameText->gameObject()->SetActive(false);
    return;
  }
  const std::string initial = Initial(name);
  if (nameText) {
    nameText->gameObject()->SetActive(!initial.empty());
    nameText->SetText(initial);
  }
  // Comes after the first SetSprite and replaces the blank picture, there being no letter to put
  // on it.
  if (initial.empty() && avatar) avatar->SetSprite(ResourceManager::Load<engine::Sprite>(GUEST_AVATAR));
}

}  // namespace MyUtils
