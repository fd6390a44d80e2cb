// The hand shop's draw, its two pop-ups, and the coins a watched video pays.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/helpers/Numbers.h"
#include "game/record/UserData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LogManager.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupNotice.h"
#include "game/shop/CoinFlight.h"
#include "game/shop/PopupShopHand.h"
#include "game/shop/ShopHandItem.h"
#include "game/shop/UserCoin.h"

namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }

// Only the first "{n}" is replaced, and a text without one comes back unchanged.
std::string WithNumber(const std::string& key, int n) {
  std::string text = CLangManager::Instance().GetText(key);
  if (size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* shown = label.Get()) shown->SetText(text);
}

}  // namespace

// An empty pool or a draw already under way is turned away before the price is looked at, so
// neither can open the pop-up about missing coins.
void PopupShopHand::DoRandom() {
  AnalyticsManager::Instance().OnButtonClick("shop_radom");
  if (listLockedHand.empty() || drawing) return;
  if (UserData::Instance().totalCoin >= ShopData().randomPrice) {
    StartSequence(IEDoRandom());
  } else {
    ShowPopup(POPUP_NOT_ENOUGH);
    UpdatePopupNEData();
  }
}

// Works out the shortfall and the videos that cover it, rounded up. With a price of 500, 320 coins
// held and 150 per video, 180 are missing, and 180 / 150 = 1.2 gives 2 videos.
void PopupShopHand::UpdatePopupNEData() {
  const ShopHandData& data = ShopData();
  const int missing = data.randomPrice - UserData::Instance().totalCoin;
  // The cast keeps the fraction for ceil; whole-number division would already have cut 1.2 down to
  // 1. ShopHandData::FromJson accepts no coinAd below 1, so the divisor is not 0.
  const int ads = static_cast<int>(std::ceil(static_cast<double>(missing) / data.coinAd));
  if (listNEText.size() < 3) return;
  SetText(listNEText[0], WithNumber("TXT_SHOP_HAND_ENOUGH_1", missing));
  SetText(listNEText[1], WithNumber("TXT_SHOP_HAND_ENOUGH_2", ads));
  SetText(listNEText[2], CLangManager::Instance().GetText("TXT_SHOP_HAND_ENOUGH_3"));
}

// The winner is picked and paid for at the start; the run of highlights is only a show that has to
// end on it. `drawing` stays set through the run and the blinking, so DoRandom starts no second
// draw that would change listLockedHand under this one.
engine::Sequence PopupShopHand::IEDoRandom() {
  drawing = true;
  UserData& user = UserData::Instance();
  user.totalCoin -= ShopData().randomPrice;
  const int n = static_cast<int>(listLockedHand.size());
  // The index relies on MyUtils::Rand leaving out its upper bound n.
  const int handID = listLockedHand[static_cast<size_t>(MyUtils::Rand(0, n))];
  const float end = Now() + MyUtils::Rand(MIN_RUN_SECONDS, MAX_RUN_SECONDS);
  engine::Ref<ShopHandItem> current = Tile(handID);

  // With a single locked skin there is nothing to choose between, so the run is skipped and
  // `current` is already the winner's tile.
  if (n > 1) {
    float stepWait = FIRST_STEP_WAIT;
    int i = 0;
    engine::Ref<ShopHandItem> highlighted;
    // Until `end` each step lights a random locked tile. The first step after it points i at the
    // winner unless it is already lit, so the next step lights the winner and stops. The final
    // highlight is still held for one wait. n and i stay right only while listLockedHand is
    // unchanged across the waits.
    for (bool stop = false; !stop;) {
      // The old tile is locked again before the new one lights; when both are the same tile, it
      // ends up selected.
      if (highlighted) highlighted->SetState(ShopHandItem::ANIM_LOCK);
      const int cur = listLockedHand[static_cast<size_t>(i)];
      highlighted = Tile(cur);
      if (highlighted) highlighted->SetState(ShopHandItem::ANIM_SELECT);
      Brimble::Log("IEDoRandom => handID: " + std::to_string(handID) + " -- cur: " + std::to_string(cur));
      // Read once per step, so the stop test and the choice of the next tile agree on whether time
      // is up.
      const bool late = Now() > end;
      stop = late && cur == handID;
      if (late) {
        for (int k = 0; k < n; ++k) {
          if (listLockedHand[static_cast<size_t>(k)] == handID) i = k;
        }
      } else {
        i = MyUtils::Rand(0, n);
      }
      co_await engine::Wait(stepWait);
      // Each wait is longer than the last, which makes the run slow down towards its end.
      stepWait += STEP_WAIT_GROWTH;
    }
    current = highlighted;
  }

  user.ListUnlockedHand()[static_cast<size_t>(handID)] = true;
  // Saved after both the price and the unlock are in the record, so this save holds the two
  // together.
  UserData::Save();
  // Removes by value, not by index. It has to follow the run, which indexes the list with the old
  // n.
  std::erase(listLockedHand, handID);

  // The sign of the sine picks the state, so the tile changes every pi / BLINK_RATE seconds. The
  // tile is checked again each frame because it may go away between frames.
  for (const float blinkEnd = Now() + BLINK_SECONDS; Now() < blinkEnd;) {
    if (current) {
      current->SetState(std::sin(BLINK_RATE * Now()) > 0 ? ShopHandItem::ANIM_UNLOCK : ShopHandItem::ANIM_LOCK);
    }
    co_await engine::NextFrame();
  }
  // The blinking can end on the locked half, so the final state is set outright.
  if (current) current->SetState(ShopHandItem::ANIM_UNLOCK);
  ShowPopup(POPUP_BUY_SUCCESSFUL);
  UpdateBuySuccessful(handID);
  LogManager::BuyRandomHand();
  drawing = false;
}

// Skin ids count from 0 but the name keys from 1: handID 4 reads TXT_SHOP_HAND_ITEM_5.
void PopupShopHand::UpdateBuySuccessful(int handID) {
  CLangManager& lang = CLangManager::Instance();
  SetText(congraText, lang.GetText("TXT_SHOP_HAND_SUCCESS") + " " +
                          lang.GetText("TXT_SHOP_HAND_ITEM_" + std::to_string(handID + 1)));
  newHandID = handID;
  if (skinResult && itemTemplate) skinResult->SetSprite(itemTemplate->HandSprite(handID));
}

void PopupShopHand::WatchAdHandler() {
  AnalyticsManager::Instance().OnButtonClick("shop_ads");
  AdsManager& ads = AdsManager::Instance();
  if (ads.isInitialize == 1 && ads.isRewardVideoAvaiable()) {
    // The screen may be gone when the reward comes.
    engine::Ref<PopupShopHand> self(this);
    ads.ShowRewardVideo(
        "shop", "watchAds",
        [self] {
          if (PopupShopHand* shop = self.Get()) shop->HandleVideoRewarded();
        },
        nullptr, nullptr);
  } else if (Brimble* controller = Brimble::instance; controller && controller->popupNoInternet) {
    controller->popupNoInternet->SetContent("NO_ADS_NOW", "", nullptr, "OK", nullptr, "");
    controller->popupNoInternet->Show(true);
  }
}

// The amount is read when the reward arrives, not when the video was started.
void PopupShopHand::HandleVideoRewarded() {
  ShowCoinEffect(ShopData().coinAd);
  ShowPopup(-1);
}

void PopupShopHand::ShowCoinEffect(int bonusCoin) { StartSequence(DelayShowEffect(bonusCoin)); }

// The save waits until the coin flight has ended. A bonus of 0 or less ends at once, with no
// flight and no save.
engine::Sequence PopupShopHand::DelayShowEffect(int bonusCoin) {
  if (bonusCoin <= 0) co_return;
  CoinFlight flight;
  flight.sprite = bigCoin;
  flight.parent = gameObject();
  // Without the video button the coins start from the pop-up's own position.
  flight.start = buttonCoinAd ? buttonCoinAd->transform()->position() : transform()->position();
  flight.counter = userCoin;
  flight.flightSeconds = COIN_FLIGHT_SECONDS;
  flight.shrink = COIN_SHRINK;
  co_await CoinFlight::Fly(std::move(flight), bonusCoin);
  UserData::Save();
}
