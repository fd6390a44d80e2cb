#pragma once
// One row of the categories list: an open category with its progress, a
// locked one with its price in stars or crowns, or one still to come. The
// row takes no pointers itself: the list's handlers pass presses and clicks
// on by screen point, so a drag over a row scrolls the list.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class CategoryInfo;
class CategoryData;

class CategoryItem : public engine::Behaviour {
  ENGINE_COMPONENT(CategoryItem)

 public:
  // The animator state that unlocks a row; it turns the open view on.
  static constexpr const char* STATE_UNLOCK = "Category Item";
  // A locked row's icon shows only while it stays below this height in the
  // main camera's world units (it grows out of sight as the row unlocks).
  static constexpr float LOCKED_ICON_MAX_WORLD_HEIGHT = 3.1f;

  // "Cat0003/Cat0003_icon" for category 3.
  static std::string IconPath(int catId);

  // Keys: defaultBg (sprite resource path, the background of a row to come).
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Update() override;

  void SetData(CategoryInfo& categoryInfo);
  void SyncInfo();
  void CheckAndUnlockCategories();
  // Press feedback of an open row under a screen point.
  void UpdateState(float x, float y, bool isDown);
  // Opens the row when its background holds the screen point.
  void CallClick(float x, float y);
  void CategoryClickedHandler();

  bool IsOpen() const;

  // Scene-supplied.
  std::shared_ptr<engine::Sprite> defaultBg;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::GameObject> unlocked;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> catName;
  engine::Ref<engine::Text> catInfo;
  engine::Ref<engine::GameObject> crown;
  engine::Ref<engine::Text> crownNum;
  engine::Ref<engine::GameObject> locked;
  engine::Ref<engine::Image> lockedIcon;
  engine::Ref<engine::Text> price;
  engine::Ref<engine::Image> coin;
  engine::Ref<engine::Image> crownKing;
  engine::Ref<engine::Text> catName2;
  engine::Ref<engine::GameObject> comingSoon;
  engine::Ref<engine::Image> comingSoonIcon;
  engine::Ref<engine::Animator> animator;

  // Own state. The record lives as long as the process's player record.
  CategoryInfo* info = nullptr;
  engine::Ref<engine::Animator> touchAnimator;
  bool isTouchDown = false;

 private:
  engine::Sequence CheckAndShowUnlock(float duration);
  const CategoryData& Data() const;
  bool BackgroundContains(float x, float y) const;

  std::string defaultBgPath = "UI/category_coming_soon";
};
