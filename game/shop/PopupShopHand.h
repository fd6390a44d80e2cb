#pragma once
// The hand shop: the faucet skins in a grid. Paying the draw price runs a
// highlight over the skins not yet owned that slows down and stops on one
// chosen beforehand, which is unlocked; a watched video pays coins that fly
// into the counter; a tap on an owned skin makes it the faucet of the pour.
//
// The draw cannot be started twice at once, and the screen cannot be left
// while it runs: it pays at its start and unlocks at its end.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"
#include "game/shop/ShopHandData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class ShopHandItem;
class UserCoin;

class PopupShopHand : public PopupBase {
  ENGINE_COMPONENT(PopupShopHand)

 public:
  static constexpr int POPUP_NOT_ENOUGH = 0;
  static constexpr int POPUP_BUY_SUCCESSFUL = 1;
  // The draw: a highlight step waits FIRST_STEP_WAIT, each next one
  // STEP_WAIT_GROWTH longer; the run lasts a random time in the range,
  // then the won tile blinks for BLINK_SECONDS.
  static constexpr float FIRST_STEP_WAIT = 0.05f;
  static constexpr float STEP_WAIT_GROWTH = 0.005f;
  static constexpr float MIN_RUN_SECONDS = 2;
  static constexpr float MAX_RUN_SECONDS = 4;
  static constexpr float BLINK_SECONDS = 1;
  static constexpr float BLINK_RATE = 40;  // radians of the blink's wave per second
  static constexpr float COIN_FLIGHT_SECONDS = 0.35f;
  static constexpr float COIN_SHRINK = 0.25f;

  // The record's shop settings, read on first use and kept for the process.
  static const ShopHandData& ShopData();
  // Forgets them, as a new process would.
  static void ForgetShopData();

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Show(bool value) override;
  void BackHandler() override;

  void Init();
  // Shows the child pop-up of that index alone; -1 hides them all.
  void ShowPopup(int popup);
  void DoRandom();
  void UpdatePopupNEData();
  void WatchAdHandler();
  void HandleVideoRewarded();
  // Flies the coins of any amount from the video button into the counter.
  void ShowCoinEffect(int bonusCoin);
  void NotEnoughCloseHandler();
  void CloseChildPopup(engine::GameObject* popup);
  void UpdateBuySuccessful(int handID);
  void UseHandler();
  void HandItemClickHandler(ShopHandItem& selectedItem);

  // Scene-supplied.
  std::shared_ptr<engine::Sprite> bigCoin;
  engine::Ref<ShopHandItem> itemTemplate;
  engine::Ref<UserCoin> userCoin;
  engine::Ref<engine::Text> randomPrice;
  engine::Ref<engine::Text> coinAd;
  engine::Ref<engine::GameObject> container;
  std::vector<engine::Ref<engine::GameObject>> listPopup;
  std::vector<engine::Ref<engine::Text>> listNEText;
  engine::Ref<engine::Text> congraText;
  engine::Ref<engine::Image> skinResult;
  engine::Ref<engine::Button> buttonCoinAd;

  // Own state.
  std::vector<engine::Ref<ShopHandItem>> listItem;  // tile i shows skin i
  std::vector<int> listLockedHand;                  // ascending
  int newHandID = 0;

 private:
  engine::Sequence IEDoRandom();
  engine::Sequence DelayShowEffect(int bonusCoin);
  // numItem, or fewer when the tile template has pictures of fewer skins.
  int OfferedSkins() const;
  ShopHandItem* Tile(int handID) const;
  void Wire(const char* path, void (PopupShopHand::*handler)());

  static std::optional<ShopHandData> shopData;
  std::string bigCoinPath = "UI/coin_big";
  bool drawing = false;
};
