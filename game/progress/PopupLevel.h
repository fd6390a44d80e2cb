#pragma once
// The level grid of the current category: passed levels with their pictures,
// stars and crowns, the next level highlighted, later ones locked. Every
// showing builds the grid anew and scrolls it, from where the grid was when
// last hidden, to one row above the next level. A tap on a playable level
// starts it.
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Text;
struct PointerEventData;
}  // namespace engine
class CategoryData;
class CategoryInfo;
class LevelItem;
class VerticalScrollSoftMaskPlugin;

class PopupLevel : public PopupBase {
  ENGINE_COMPONENT(PopupLevel)

 public:
  static constexpr float AUTO_SCROLL_DURATION = 0.5f;

  // 0 = top. Kept across showings: every showing is a fresh copy of the screen.
  static float oldScrollPercent;

  void Awake() override;
  void Update() override;
  void Show(bool value) override;
  void BackHandler() override;

  void Init();
  // The layout of `content`.
  engine::GridLayoutGroup* grid();
  // The scroll fraction (0 = top) that puts the row above the level at
  // 0-based position `highlighted` at the top of the viewport.
  static float ScrollPercentFor(int highlighted, int levels, int columns);
  void UpdateViewportSize();

  void DownHandler(const engine::PointerEventData& data);
  void UpHandler(const engine::PointerEventData& data);

  // Scene-supplied. Child 0 of content is the cell template; child n is the
  // cell of level n.
  engine::Ref<engine::Text> totalCrown;
  engine::Ref<engine::Text> totalStar;
  engine::Ref<engine::Text> levelTitle;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<engine::Button> backButton;
  engine::Ref<VerticalScrollSoftMaskPlugin> level_scroll_softmask_plugin;
  engine::Ref<engine::ScrollRect> scrollRect;

  // Own state; the record's, living as long as it.
  CategoryInfo* catInfo = nullptr;
  const CategoryData* catData = nullptr;
  bool isDown = false;

 private:
  engine::Sequence AutoScroll(float percent, float duration);
  void ForEachItem(const std::function<void(LevelItem&)>& action) const;
  void UpdateItems(engine::Vec2 point);

  engine::Ref<engine::GridLayoutGroup> _grid;
};
