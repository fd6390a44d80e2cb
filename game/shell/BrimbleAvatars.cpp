// The controller's avatar helpers: bot pictures by name and the display of an
// avatar with its letter and guest fallbacks.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/sprite/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/content/DataManager.h"
#include "game/content/FlatColour.h"
#include "game/delivery/ResourceManager.h"
#include "game/helpers/Numbers.h"
#include "game/shell/AvatarText.h"
#include "game/shell/Brimble.h"

namespace {

// Index 0 gives flag/avatar_001 and index 41 gives flag/avatar_042; three digits is a minimum
// width, so index 999 gives flag/avatar_1000.
std::string BotPicturePath(int index) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", index + 1);
  return std::string("flag/avatar_") + number;
}

std::string AvatarTextOfBot(int index) {
  std::shared_ptr<engine::Texture> picture = ResourceManager::Load<engine::Texture>(BotPicturePath(index));
  // Empty text stands for a picture that did not load, and SetAvatar treats it as having no
  // picture.
  return picture ? AvatarTextOf(*picture) : std::string();
}

// The first character of a UTF-8 name, and whether it is a letter; every
// character outside ASCII counts as one (names in Cyrillic or Chinese).
std::string Initial(const std::string& name, bool& isLetter) {
  isLetter = false;
  if (name.empty()) return {};
  const auto lead = static_cast<unsigned char>(name[0]);
  // The lead byte tells how many bytes the character takes: 0x41 is one, 0xC3 two, 0xE4 three,
  // 0xF0 four. The min below keeps a name cut off mid-character within its own size.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  isLetter = lead >= 0x80 || std::isalpha(lead);
  return name.substr(0, std::min(length, name.size()));
}

}  // namespace

std::string Brimble::GetBotAvatarBase64(const std::string& name) {
  int index = DataManager::Instance().GetBotIndex(name);
  // Only a negative index is turned away here; index 0 is a valid bot.
  if (index + 1 <= 0) return {};
  return AvatarTextOfBot(index);
}

std::string Brimble::GetRandomAvatarBase64(std::string& name) {
  DataManager& data = DataManager::Instance();
  int index = MyUtils::Rand(0, data.GetNumBot());
  // Name and picture come from the same index, so they belong to the same bot.
  name = data.GetBotName(index);
  return AvatarTextOfBot(index);
}

void Brimble::SetAvatar(const std::string& base64, engine::RawImage* avatar, const std::string& name,
                        engine::Text* nameText) {
  std::shared_ptr<engine::Texture> picture;
  const std::string text = base64.empty() ? GetBotAvatarBase64(name) : base64;
  if (!text.empty()) picture = AvatarPictureOf(text, "avatar of " + name);
  // The white pixel stands in for a missing picture, so the dereference below never meets null.
  if (!picture) picture = engine::Texture::Filled("avatar of " + name, 1, 1, engine::Color::White());
  if (avatar) avatar->SetTexture(picture);

  const bool blank = MyUtils::IsTex2DLiquid(*picture);
  // Set both ways, because a reused label may still be showing the initial of an earlier avatar.
  if (nameText) nameText->gameObject()->SetActive(blank);
  if (!blank) return;
  bool isLetter = false;
  std::string initial = Initial(name, isLetter);
  if (isLetter) {
    if (nameText) nameText->SetText(initial);
    return;
  }
  // The label was switched on above; names such as "7up" or an empty one get the guest picture
  // without a letter.
  if (nameText) nameText->gameObject()->SetActive(false);
  if (avatar) avatar->SetTexture(ResourceManager::Load<engine::Texture>("flag/avatar_guest"));
}
