#pragma once
// The liquid collection: every liquid of the table as a tile, how many of
// them the player owns, and the choice of the owned liquid the next pour
// uses. Liquids are won as level gifts, not bought here.
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class LiquidItem;

class PopupShopLiquid : public PopupBase {
  ENGINE_COMPONENT(PopupShopLiquid)

 public:
  void Awake() override;
  void Show(bool value) override;
  void BackHandler() override;

  // Builds the tiles and the progress afresh.
  void Init();
  void ChooseWaterHandler(int id);

  // Scene-supplied: the tile copied for each liquid (kept inactive), where
  // the tiles go, and the progress as a count and a bar over its background.
  engine::Ref<LiquidItem> itemTemplate;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Text> progress;
  engine::Ref<engine::RectTransform> progressBG;
  engine::Ref<engine::RectTransform> progressBar;
  engine::Ref<engine::Button> backButton;

  std::vector<engine::Ref<LiquidItem>> listItem;
};
