#pragma once
// The categories screen: one row per category of the level tables, open ones
// with their progress, locked ones with their price. Showing it opens every
// category whose price the player's stars and crowns now meet, with its
// unlock animation, and scrolls to the last open one. The list's pointer
// handlers pass presses and clicks on to the rows; a finger that moved
// CLICK_DISTANCE pixels or more between press and release opens nothing.
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
struct PointerEventData;
}  // namespace engine
class CategoryItem;
class VerticalScrollSoftMaskPlugin;

class PopupCategories : public PopupBase {
  ENGINE_COMPONENT(PopupCategories)
  ENGINE_METHODS(PopupCategories, ScrollToLast)

 public:
  static constexpr float CLICK_DISTANCE = 10;
  static constexpr float SCROLL_TO_LAST_DELAY = 0.25f;

  void Awake() override;
  void Show(bool value) override;
  void BackHandler() override;

  // Builds the rows; the screen runs it when it is created.
  void Init();
  void CheckAndUnlockCategories();
  void SyncCategoriesDetails();
  void ScrollToLast();

  void DownHandler(const engine::PointerEventData& data);
  void UpHandler(const engine::PointerEventData& data);
  void ClickHandler(const engine::PointerEventData& data);

  // Scene-supplied. Child 0 of catContainer is the row template; child c is
  // the row of category c.
  engine::Ref<engine::Button> home;
  engine::Ref<engine::Text> totalStars;
  engine::Ref<engine::GameObject> catContainer;
  engine::Ref<VerticalScrollSoftMaskPlugin> softmask_plugin;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Text> crownNum;

  int lastUnlocked = 0;
  engine::Vec2 downPos;

 private:
  void ForEachItem(const std::function<void(CategoryItem&)>& action) const;
};
