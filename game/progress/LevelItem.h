#pragma once
// One cell of the level grid: a passed level shows its finished picture for
// its stars, with its crown; the next level to play shows its outline with a
// highlight; later levels show a lock and ignore taps. A level whose gift is
// still to be won carries a gift mark, which sparkles while the whole cell
// is inside the viewport.
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/content/LevelAsset.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class LevelInfo;

class LevelItem : public engine::Behaviour {
  ENGINE_COMPONENT(LevelItem)

 public:
  static constexpr int BG_PASSED = 0;
  static constexpr int BG_HIGHLIGHT = 1;
  static constexpr int BG_NEXT = 2;
  // Opacity of the outline of the next level and of the lock.
  static constexpr float UNPLAYED_ALPHA = 0.3f;

  static constexpr const char* STATE_HIGHLIGHT = "Item Highlight Loop";
  static constexpr const char* STATE_TOUCH_DOWN = "Touch Down";
  static constexpr const char* STATE_TOUCH_UP = "Touch Up";

  void Awake() override;

  // `levelInfo` is the player record's and lives as long as it.
  void SetData(LevelInfo& levelInfo, int itemType);
  // The type of a cell for its level's best `star`, after the next level to
  // play has or has not been met in the grid.
  static int TypeFor(int star, bool nextMetBefore);
  // The picture a cell of `itemType` shows for `star` best stars; nullptr
  // where it shows the lock.
  static LevelAsset::SpritePtr PictureFor(const LevelAsset& asset, int star, int itemType);
  // Press feedback under a screen point.
  void UpdateState(float x, float y, bool isDown);
  // `viewportRect` in world units (screen pixels).
  void CheckShowEffectGift(const engine::Rect& viewportRect);
  void LevelClickedHandler();

  // Scene-supplied.
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> fullItem;
  engine::Ref<engine::GameObject> shadow;
  // The picture's own outline and glow, shown on the next level only.
  engine::Ref<engine::GameObject> fullItemEffects;
  std::vector<engine::Ref<engine::Image>> listStar;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> crown;
  engine::Ref<engine::GameObject> gift;
  engine::Ref<engine::GameObject> effectGift;

  // Own state.
  LevelInfo* info = nullptr;
  std::optional<LevelAsset> asset;
  int type = BG_NEXT;
  std::shared_ptr<engine::Sprite> lockIcon;
  engine::Ref<engine::Animator> animator;
  bool isTouchDown = false;

 private:
  // A coin or liquid reward still to be won with three stars.
  bool HasReward() const;
};
