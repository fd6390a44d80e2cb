/*
 * Fits the outline picture and its star marks to a level. Awake finds the marks under the paths
 * that Configure may have replaced, and SetAsset then drives the rest: sprite first, mark heights
 * next, horizontal position last. Missing images or rects are skipped, so a template may have only
 * some of the parts.
 */
#include "game/content/LevelOutline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LevelAsset.h"

namespace {

engine::RectTransform* RectOf(const engine::Image* image) {
  return image ? image->GetComponent<engine::RectTransform>() : nullptr;
}

void SetHeight(engine::Image* mark, float height) {
  if (auto* rect = RectOf(mark)) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

}  // namespace

void LevelOutline::Configure(const engine::Properties& properties) {
  // Paths beyond the fourth are ignored, and a shorter list leaves the default names in the
  // remaining slots.
  auto paths = properties.Strings("stars");
  for (size_t i = 0; i < paths.size() && i < 4; ++i) starPaths[i] = paths[i];
}

void LevelOutline::Awake() {
  // The marks are optional decoration: a template without them shows the outline alone.
  star0 = gameObject()->Find<engine::Image>(starPaths[0]);
  star1 = gameObject()->Find<engine::Image>(starPaths[1]);
  star2 = gameObject()->Find<engine::Image>(starPaths[2]);
  star3 = gameObject()->Find<engine::Image>(starPaths[3]);
  // An image that is already set is kept; otherwise the component on this same object serves as
  // the outline.
  if (!image) image = GetComponent<engine::Image>();
}

void LevelOutline::SetAsset(const LevelAsset& asset) {
  // The sprite goes first because it resizes the image to its native size, and SetLevelPercent
  // measures the rect's height. Swapped, the marks would be scaled to the previous picture.
  SetSprite(asset.outlineSprite);
  SetLevelPercent(asset.percentStar[2], asset.percentStar[1], asset.percentStar[0]);
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({asset.Data().extraX, rect->anchoredPosition().y});
  }
}

void LevelOutline::SetSprite(std::shared_ptr<engine::Sprite> outline) {
  if (!image) return;
  image->SetSprite(std::move(outline));
  image->SetNativeSize();
  image->SetFillAmount(1);
}

// Thresholds come highest first, while star0 takes the lowest. With a height of 400 and _lvl1 at
// 0.5, star0 becomes 200 high. star3 gets no height here.
void LevelOutline::SetLevelPercent(float _lvl3, float _lvl2, float _lvl1) {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  float height = rect->rect().height;
  SetHeight(star0.Get(), height * _lvl1);
  SetHeight(star1.Get(), height * _lvl2);
  SetHeight(star2.Get(), height * _lvl3);
}

void LevelOutline::SetLevelColor(engine::Color _c3, engine::Color _c2, engine::Color _c1, engine::Color _c0) {
  if (star3) star3->SetColor(_c3);
  if (star2) star2->SetColor(_c2);
  if (star1) star1->SetColor(_c1);
  if (star0) star0->SetColor(_c0);
}

void LevelOutline::SetFillAmount(float fillAmount) {
  if (image) image->SetFillAmount(fillAmount);
}

engine::Vec2 LevelOutline::GetPostion() const {
  auto* rect = image ? RectOf(image.Get()) : GetComponent<engine::RectTransform>();
  return rect ? rect->anchoredPosition() : engine::Vec2{};
}
