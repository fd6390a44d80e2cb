/*
 * Shows one level of the grid and starts it when tapped. SetData ties the cell to its record and
 * type, then sets the picture, stars, crown and gift mark from them. TypeFor and PictureFor are
 * static, so DecodeGridPictures can work out the same pictures before any cell exists. While the
 * grid is open, UpdateState handles press feedback and CheckShowEffectGift switches the sparkle.
 * Awake must run before SetData, which falls back on the lock sprite saved there.
 */
#include "game/progress/LevelItem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/helpers/SceneHelpers.h"
#include "game/record/LevelInfo.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"

void LevelItem::Awake() {
  background = engine::RequireChild<engine::Image>(*this, "Background");
  shadow = engine::RequireChildObject(*this, "Shadow");
  fullItem = engine::RequireChild<engine::Image>(*this, "Background/Picture");
  fullItemEffects = engine::RequireChildObject(*this, "Background/Glow");
  for (const char* star : {"Background/Stars/Star1", "Background/Stars/Star2", "Background/Stars/Star3"}) {
    listStar.emplace_back(engine::RequireChild<engine::Image>(*this, star));
  }
  crown = engine::RequireChildObject(*this, "Background/Crown");
  gift = engine::RequireChildObject(*this, "Background/Gift");
  effectGift = engine::RequireChildObject(*this, "Background/Gift/Sparkle");
  button = engine::RequireChild<engine::Button>(*this, "Background");
  if (button) button->onClick.AddListener([this] { LevelClickedHandler(); });
  if (background) animator = background->GetComponent<engine::Animator>();
  // The lock is the sprite the picture starts with, so it has to be saved before SetData replaces
  // it.
  if (fullItem) lockIcon = fullItem->sprite();
}

// Tells only whether the level has a coin or water reward; callers compare the stars themselves.
// It is false until SetData has set the asset.
bool LevelItem::HasReward() const {
  if (!asset) return false;
  const LevelData& data = asset->Data();
  return data.rewardCoin > 0 || data.rewardWater() > 0;
}

void LevelItem::SetData(LevelInfo& levelInfo, int itemType) {
  info = &levelInfo;
  type = itemType;
  // The category comes from the player record, so currentCategory must already be the one whose
  // grid is being filled.
  asset.emplace(UserData::Instance().currentCategory, info->levelId);
  const int star = info->star;
  if (engine::Image* picture = fullItem.Get()) {
    LevelAsset::SpritePtr shown = PictureFor(*asset, star, type);
    // No picture means the lock, both for a later level and for an outline that fails to load.
    picture->SetSprite(shown ? shown : lockIcon);
    if (star <= 0) {
      engine::Color faded = picture->color();
      faded.a = UNPLAYED_ALPHA;
      picture->SetColor(faded);
    } else {
      // Restores full opacity in case the cell was faded by an earlier SetData.
      picture->SetColor(engine::Color::White());
    }
  }
  if (type == BG_HIGHLIGHT && star <= 0) MyUtils::PlayAnim(animator.Get(), STATE_HIGHLIGHT);
  MyUtils::SetActive(shadow, star > 0);
  MyUtils::SetActive(fullItemEffects, type == BG_HIGHLIGHT);
  for (int i = 0; i < static_cast<int>(listStar.size()); ++i) {
    // Star images count from 0, so a best of 2 turns on the first two and leaves the third off.
    if (engine::Image* image = listStar[i].Get()) image->gameObject()->SetActive(i < star);
  }
  MyUtils::SetActive(crown, info->isCrown);
  const bool giftToWin = HasReward() && star < LevelAsset::MAX_STARS;
  MyUtils::SetActive(gift, giftToWin);
  MyUtils::SetActive(effectGift, giftToWin);
}

// The caller walks the levels in order and remembers whether a highlight was given. Stars 3, 1, 0,
// 0 give passed, passed, highlight, next: only the first unplayed level is highlighted.
int LevelItem::TypeFor(int star, bool nextMetBefore) {
  if (star > 0) return BG_PASSED;
  return nextMetBefore ? BG_NEXT : BG_HIGHLIGHT;
}

LevelAsset::SpritePtr LevelItem::PictureFor(const LevelAsset& asset, int star, int itemType) {
  // The star count is capped so that a larger stored value still asks for an existing picture.
  if (star > 0) return asset.LoadFull(std::min(star, LevelAsset::MAX_STARS));
  return itemType == BG_HIGHLIGHT ? asset.LoadOutline() : nullptr;
}

// A press that leaves the background counts as a release, and isTouchDown makes that release play
// once.
void LevelItem::UpdateState(float x, float y, bool isDown) {
  if (isDown && background && background->rectTransform()->ContainsWorldPoint({x, y})) {
    MyUtils::PlayAnim(animator.Get(), STATE_TOUCH_DOWN);
    isTouchDown = true;
  } else if (isTouchDown) {
    isTouchDown = false;
    // Touch Down replaced the looping highlight, so the next level goes back to its loop instead
    // of playing Touch Up.
    MyUtils::PlayAnim(animator.Get(), type == BG_HIGHLIGHT ? STATE_HIGHLIGHT : STATE_TOUCH_UP);
  }
}

void LevelItem::CheckShowEffectGift(const engine::Rect& viewportRect) {
  if (!effectGift || !background || !info) return;
  // The grid asks every item every frame: most have no gift to show, and
  // their corners are not worth working out.
  if (!HasReward() || info->star > 2) {
    effectGift->SetActive(false);
    return;
  }
  const auto corners = background->rectTransform()->GetWorldCorners();
  // Every corner has to be inside: a cell that is partly scrolled out loses its sparkle.
  effectGift->SetActive(std::all_of(corners.begin(), corners.end(),
                                    [&](const engine::Vec3& corner) { return viewportRect.Contains(corner.xy()); }));
}

void LevelItem::LevelClickedHandler() {
  // Later levels ignore the tap, as does a cell that has no record yet.
  if (type == BG_NEXT || !info) return;
  AnalyticsManager::Instance().OnButtonClick("level_" + std::to_string(info->levelId));
  UserData::Instance().currentLevel = info->levelId;
  if (Brimble* controller = Brimble::instance) controller->Init();
  if (SoundManager* sound = SoundManager::instance) sound->PlayButtonSound();
}
