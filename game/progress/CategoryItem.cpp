/*
 * Binds one category record to a list row and shows it through one of three views: open, locked or
 * coming soon. SetData stores the record and picks the view, and SyncInfo refreshes the progress
 * of an open one. CheckAndUnlockCategories compares the player's totals with the price, marks the
 * record unlocked and plays the card animation, while a sequence waits for the open view to appear
 * before it refills the row and saves. Presses and clicks arrive as points and take effect only
 * when IsOpen holds. Awake must bind the widgets before SetData fills them.
 */
#include "game/progress/CategoryItem.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "game/delivery/ResourceManager.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/helpers/SceneHelpers.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"

namespace {

// An empty reference counts as not visible, so callers need no check of their own.
bool Visible(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (engine::Text* shown = label.Get()) shown->SetText(std::move(text));
}

void SetSprite(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* shown = image.Get()) shown->SetSprite(std::move(sprite));
}

// The text key is built from the data's index, not from catId: index 3 gives TXT_CATEGORY_3.
std::string CategoryName(const CategoryData& data) {
  return CLangManager::Instance().GetText("TXT_CATEGORY_" + std::to_string(data.index));
}

}  // namespace

std::string CategoryItem::IconPath(int catId) {
  // Four digits is a minimum width, so 12345 gives Cat12345. The longest int takes 11 characters
  // with its sign, which with "Cat" and the terminator makes 15 and fits the buffer.
  char folder[16];
  std::snprintf(folder, sizeof folder, "Cat%04d", catId);
  return std::string(folder) + "/" + folder + "_icon";
}

void CategoryItem::Configure(const engine::Properties& properties) {
  // Awake loads the sprite from this path, so a configured value has to arrive before Awake.
  defaultBgPath = properties.String("defaultBg", defaultBgPath);
}

void CategoryItem::Awake() {
  defaultBg = ResourceManager::Load<engine::Sprite>(defaultBgPath);
  background = engine::RequireChild<engine::Image>(*this, "Background");
  animator = engine::RequireChild<engine::Animator>(*this, "Card");
  unlocked = engine::RequireChildObject(*this, "Card/Unlocked");
  icon = engine::RequireChild<engine::Image>(*this, "Card/Unlocked/Icon");
  catName = engine::RequireChild<engine::Text>(*this, "Card/Unlocked/Name");
  catInfo = engine::RequireChild<engine::Text>(*this, "Card/Unlocked/Progress/Value");
  crown = engine::RequireChildObject(*this, "Card/Unlocked/Crown");
  crownNum = engine::RequireChild<engine::Text>(*this, "Card/Unlocked/Crown/Count");
  locked = engine::RequireChildObject(*this, "Card/Locked");
  lockedIcon = engine::RequireChild<engine::Image>(*this, "Card/Locked/Icon");
  catName2 = engine::RequireChild<engine::Text>(*this, "Card/Locked/Name");
  price = engine::RequireChild<engine::Text>(*this, "Card/Locked/Price/Value");
  coin = engine::RequireChild<engine::Image>(*this, "Card/Locked/Price/Star");
  crownKing = engine::RequireChild<engine::Image>(*this, "Card/Locked/Price/Crown");
  comingSoon = engine::RequireChildObject(*this, "Card/ComingSoon");
  comingSoonIcon = engine::RequireChild<engine::Image>(*this, "Card/ComingSoon/Icon");
  // The unlock plays only when a category opens.
  if (animator) animator->SetEnabled(false);
  // This animator sits on the row itself and plays the press feedback; the one on Card is kept for
  // the unlock.
  touchAnimator = GetComponent<engine::Animator>();
}

// Dereferences info without a check, so every caller must have made sure that a record is set.
const CategoryData& CategoryItem::Data() const { return DataManager::Instance().GetCategoryData(info->catId); }

// The null test has to come first, since Data() reads info. A category still to come is not open
// even if its record says unlocked.
bool CategoryItem::IsOpen() const { return info && info->unlocked && !Data().isComingsoon; }

// May be called again on the same row: all three views are switched off first, so whatever was
// shown before, just one ends up on. The row keeps a pointer to the record, not a copy.
void CategoryItem::SetData(CategoryInfo& categoryInfo) {
  info = &categoryInfo;
  const CategoryData& data = Data();
  MyUtils::SetActive(locked, false);
  MyUtils::SetActive(unlocked, false);
  MyUtils::SetActive(comingSoon, false);
  if (background) background->SetRaycastTarget(false);

  auto categoryIcon = ResourceManager::Load<engine::Sprite>(IconPath(info->catId));
  if (data.isComingsoon) {
    if (background) background->SetSprite(defaultBg);
    SetSprite(comingSoonIcon, categoryIcon);
    MyUtils::SetActive(comingSoon, true);
  } else if (info->unlocked) {
    SetText(catName, CategoryName(data));
    SyncInfo();
    SetSprite(icon, categoryIcon);
    MyUtils::SetActive(unlocked, true);
  } else {
    SetText(catName2, CategoryName(data));
    SetSprite(lockedIcon, categoryIcon);
    // Crowns take precedence on the label: with 10 crowns and 50 stars required, the row shows 10
    // beside the crown image and hides the star.
    const bool crownPrice = data.requireCrowns > 0;
    SetText(price, std::to_string(crownPrice ? data.requireCrowns : data.requireStars));
    if (coin) coin->gameObject()->SetActive(!crownPrice);
    if (crownKing) crownKing->gameObject()->SetActive(crownPrice);
    MyUtils::SetActive(locked, true);
  }
  if (background) background->SetEnabled(IsOpen());
}

// Rewrites only the counts, so progress can be refreshed without choosing the view again. With 7
// levels passed out of 20 the label reads 7/20.
void CategoryItem::SyncInfo() {
  if (!info) return;
  const int crowns = info->GetTotalCrowns();
  SetText(catInfo, std::to_string(info->GetTotalPassedLevel()) + "/" + std::to_string(Data().GetTotalLevels()));
  // Category 0 never shows the crown mark, whatever its count.
  MyUtils::SetActive(crown, crowns >= 1 && info->catId != 0);
  SetText(crownNum, std::to_string(crowns));
}

void CategoryItem::CheckAndUnlockCategories() {
  // A category still to come cannot be opened, so it never plays its unlock.
  if (!info || Visible(unlocked) || Data().isComingsoon) return;
  const UserData& user = UserData::Instance();
  // Both totals must reach their requirement. With 50 stars and no crowns required, 49 stars leave
  // the row locked and 50 open it.
  if (user.totalStars < Data().requireStars || user.totalCrowns < Data().requireCrowns) return;
  // Set before the animation starts, because the SetData that follows it chooses the open view by
  // this flag.
  info->unlocked = true;
  if (!animator) {
    SetData(*info);
    return;
  }
  animator->SetEnabled(true);
  animator->Play(STATE_UNLOCK);
  StartSequence(CheckAndShowUnlock(MyUtils::GetAnimationDurationByName(animator.Get(), STATE_UNLOCK)));
}

// Looks once a frame, for at most the length of the animation, for the moment the animation turns
// the open view on. Only then is the row refilled from its record and the player record saved. The
// time is taken from the real-time clock.
engine::Sequence CategoryItem::CheckAndShowUnlock(float duration) {
  const float start = engine::Time::realtimeSinceStartup();
  while (engine::Time::realtimeSinceStartup() - start < duration) {
    if (Visible(unlocked)) {
      SetData(*info);
      UserData::Save();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void CategoryItem::Update() {
  if (!Visible(locked) || !lockedIcon) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  auto corners = lockedIcon->rectTransform()->GetWorldCorners();
  // An orthographic camera sees twice its size in height. With size 5 on a screen 1000 pixels
  // high, a pixel is 0.01 units, so an icon 300 pixels high measures 3.0 and shows, while one of
  // 320 measures 3.2 and is hidden.
  const float worldUnitsPerPixel = 2 * camera->orthographicSize() / static_cast<float>(engine::Screen::height());
  lockedIcon->SetEnabled((corners[1].y - corners[0].y) * worldUnitsPerPixel < LOCKED_ICON_MAX_WORLD_HEIGHT);
}

bool CategoryItem::BackgroundContains(float x, float y) const {
  return background && background->rectTransform()->ContainsWorldPoint({x, y});
}

// isTouchDown pairs the two animations: Touch Up plays once, and only after a Touch Down, whether
// the press was released or slid off the row.
void CategoryItem::UpdateState(float x, float y, bool isDown) {
  if (!IsOpen()) return;
  if (isDown && BackgroundContains(x, y)) {
    isTouchDown = true;
    MyUtils::PlayAnim(touchAnimator.Get(), "Touch Down");
  } else if (isTouchDown) {
    isTouchDown = false;
    MyUtils::PlayAnim(touchAnimator.Get(), "Touch Up");
  }
}

// Tests the position only; CategoryClickedHandler turns away rows that are not open.
void CategoryItem::CallClick(float x, float y) {
  if (BackgroundContains(x, y)) CategoryClickedHandler();
}

void CategoryItem::CategoryClickedHandler() {
  if (!IsOpen()) return;
  AnalyticsManager::Instance().OnButtonClick("category_" + std::to_string(info->catId));
  // The row has no button of its own to sound on the press.
  if (SoundManager* sound = SoundManager::instance) sound->PlayButtonSound();
  // Has to be set before the level popup opens, since LevelItem::SetData takes its category from
  // here.
  UserData::Instance().currentCategory = info->catId;
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_LEVEL);
}
