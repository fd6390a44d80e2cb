#pragma once
// The gift screen, shown over the current screen: what a level's first three
// stars won (a liquid, coins or both) or the day's reward (hints, coins).
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

class PopupOpenGift : public PopupBase {
  ENGINE_COMPONENT(PopupOpenGift)
  ENGINE_METHODS(PopupOpenGift, UpdateGifts)

 public:
  // The daily reward's calendar stands in the upper half of the screen; its
  // gift opens below it, where the calendar still shows.
  static constexpr float DAILY_GIFT_PANEL_Y = -340;

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Show(bool value) override;
  void BackHandler() override;

  void ShowLevelGift(int waterType, int numCoin);
  void ShowDailyGift(int numHint, int numCoin);
  void okHandler();
  // The opening animation calls it as the gift opens.
  void UpdateGifts();

  std::shared_ptr<engine::Sprite> imgHint;
  std::shared_ptr<engine::Sprite> imgCoin;
  engine::Ref<engine::Image> item1Icon;
  engine::Ref<engine::Text> item1Num;
  engine::Ref<engine::Image> item2Icon;
  engine::Ref<engine::Text> item2Num;
  engine::Ref<engine::RectTransform> panel;
  std::string animName = "Open_Gift_One";

 private:
  static void SetSlot(engine::Image* icon, engine::Text* num, std::shared_ptr<engine::Sprite> sprite, int count);
  void ShowWith(const std::string& state);
  void PlacePanel(float y);

  std::string imgHintPath = "UI/hint";
  std::string imgCoinPath = "UI/coin_big";
};
