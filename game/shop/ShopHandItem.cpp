/*
 * Shows one skin as a picture and an animator state, both derived from the skin id and the user
 * record. Configure loads the pictures and notes the child paths, and Awake turns those paths into
 * parts, so it needs Configure first. SetID then picks picture and state, while a tap goes through
 * ClickHandler to onChoose. The state is kept only in the animator, where State reads it back.
 */
#include "game/shop/ShopHandItem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/platform/Input.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/delivery/ResourceManager.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/record/UserData.h"

void ShopHandItem::Configure(const engine::Properties& properties) {
  // Loaded here so the template itself, never woken, can name a skin's picture.
  for (const std::string& path : properties.Strings("listHandSprite")) {
    // Every path adds an entry, in order, so the index stays equal to the skin id.
    listHandSprite.push_back(ResourceManager::Load<engine::Sprite>(path));
  }
  if (properties.Has("listHandIcon")) handIconPaths = properties.Strings("listHandIcon");
  particlePath = properties.String("particle", particlePath);
}

void ShopHandItem::Awake() {
  for (const std::string& path : handIconPaths)
    listHandIcon.emplace_back(engine::RequireChild<engine::Image>(*this, path));
  particle = engine::RequireChildObject(*this, particlePath);
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { ClickHandler(); });
}

void ShopHandItem::Update() {
  // The sparkle rests while a finger is on the screen.
  const bool show = engine::Input::touchCount() == 0;
  // SetActive is called only on a change, not every frame.
  if (particle && particle->activeSelf() != show) particle->SetActive(show);
}

std::shared_ptr<engine::Sprite> ShopHandItem::HandSprite(int skin) const {
  if (skin < 0 || skin >= static_cast<int>(listHandSprite.size())) return nullptr;
  return listHandSprite[static_cast<size_t>(skin)];
}

void ShopHandItem::SetID(int i) {
  id = i;
  SetHandIcon(HandSprite(i));
  UserData& user = UserData::Instance();
  const std::vector<bool>& owned = user.ListUnlockedHand();
  // An id outside the list counts as locked: with 12 entries, id 12 shows ANIM_LOCK.
  if (i < 0 || i >= static_cast<int>(owned.size()) || !owned[static_cast<size_t>(i)]) {
    SetState(ANIM_LOCK);
  } else {
    SetState(i == user.CurrentHandSkin() ? ANIM_SELECT : ANIM_UNLOCK);
  }
}

// The icons are found in Awake; before that the list is empty and the picture reaches nothing.
void ShopHandItem::SetHandIcon(const std::shared_ptr<engine::Sprite>& sprite) {
  for (engine::Ref<engine::Image>& icon : listHandIcon) {
    if (icon) icon->SetSprite(sprite);
  }
}

void ShopHandItem::SetState(std::string_view anim) {
  auto* animator = GetComponent<engine::Animator>();
  MyUtils::PlayAnim(animator, anim);
  // Drawn as set even when the draw sets it after the animators' update.
  if (animator) animator->Advance(0);
}

// Without an animator the state is an empty view, which equals none of the three names.
std::string_view ShopHandItem::State() const {
  const auto* animator = GetComponent<engine::Animator>();
  return animator ? animator->GetCurrentState() : std::string_view{};
}

void ShopHandItem::ClickHandler() {
  UserData& user = UserData::Instance();
  const std::vector<bool>& owned = user.ListUnlockedHand();
  // Ownership comes from the record, not from the state shown: the draw plays ANIM_SELECT on skins
  // that are still locked, and a tap on one must not choose it.
  const bool isOwned = id >= 0 && id < static_cast<int>(owned.size()) && owned[static_cast<size_t>(id)];
  if (!isOwned || id == user.CurrentHandSkin()) return;
  if (onChoose) onChoose(*this);
}
