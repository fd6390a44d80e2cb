#pragma once
// One tile of the liquid shop: the liquid's picture and name, locked while
// the player does not own it, marked while it is the chosen one. A tap on an
// owned liquid hands its id to the shop.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class ShopLiquidItemData;

class LiquidItem : public engine::Behaviour {
  ENGINE_COMPONENT(LiquidItem)

 public:
  static constexpr const char* STATE_INIT = "liquid_item_init";      // not owned
  static constexpr const char* STATE_UNLOCK = "liquid_item_unlock";  // owned
  static constexpr const char* STATE_CHOOSE = "liquid_item_choose";  // owned and chosen

  void Awake() override;

  // `callback` gets the liquid's id when the player taps it while owning it.
  void SetData(const ShopLiquidItemData& data, std::function<void(int)> callback);
  void SetSelected(bool value);
  void clickHandler();

  // Scene-supplied.
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> caption;
  engine::Ref<engine::Button> button;

  int id = 0;

 private:
  std::function<void(int)> action;
};
