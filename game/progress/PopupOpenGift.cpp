/*
 * Shows one or two rewards in a panel and plays the matching opening animation. ShowLevelGift and
 * ShowDailyGift place the panel, fill the slots through SetSlot and finish in ShowWith; if there
 * is nothing to give, they return without showing the screen. Awake must have run first, as it
 * loads the hint and coin sprites and finds the slots.
 */
#include "game/progress/PopupOpenGift.h"

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/DataManager.h"
#include "game/delivery/ResourceManager.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"
#include "game/shop/PopupDailyReward.h"

void PopupOpenGift::Configure(const engine::Properties& properties) {
  imgHintPath = properties.String("imgHint", imgHintPath);
  imgCoinPath = properties.String("imgCoin", imgCoinPath);
}

void PopupOpenGift::Awake() {
  imgHint = ResourceManager::Load<engine::Sprite>(imgHintPath);
  imgCoin = ResourceManager::Load<engine::Sprite>(imgCoinPath);
  item1Icon = engine::RequireChild<engine::Image>(*this, "Panel/Item1/Icon");
  item1Num = engine::RequireChild<engine::Text>(*this, "Panel/Item1/Count");
  item2Icon = engine::RequireChild<engine::Image>(*this, "Panel/Item2/Icon");
  item2Num = engine::RequireChild<engine::Text>(*this, "Panel/Item2/Count");
  panel = engine::RequireChild<engine::RectTransform>(*this, "Panel");
  if (auto* ok = engine::RequireChild<engine::Button>(*this, "Panel/OK")) {
    ok->onClick.AddListener([this] { okHandler(); });
  }
}

// Either part may be missing and is then skipped. The native size is taken after the sprite is
// set, because it comes from that sprite.
void PopupOpenGift::SetSlot(engine::Image* icon, engine::Text* num, std::shared_ptr<engine::Sprite> sprite, int count) {
  if (icon) {
    icon->SetSprite(std::move(sprite));
    icon->SetNativeSize();
  }
  if (num) num->SetText("x" + std::to_string(count));
}

void PopupOpenGift::PlacePanel(float y) {
  if (panel) panel->SetAnchoredPosition({0, y});
}

// A liquid takes slot 1 and coins follow in slot 2; coins alone move up to slot 1. With waterType
// 4 and 20 coins the slots read x1 and x20.
void PopupOpenGift::ShowLevelGift(int waterType, int numCoin) {
  PlacePanel(0);
  animName = "Open_Gift_One";
  // Until the liquid shop is unlocked the liquid is dropped, so the same gift shows its 20 coins
  // alone, with the single-item animation.
  if (UserData::Instance().Shop_water_unlock() <= 0) waterType = 0;
  std::shared_ptr<engine::Sprite> water;
  if (waterType > 0) water = DataManager::Instance().LoadWater(waterType);
  if (waterType > 0 && numCoin > 0) {
    SetSlot(item1Icon.Get(), item1Num.Get(), water, 1);
    SetSlot(item2Icon.Get(), item2Num.Get(), imgCoin, numCoin);
    animName = "Open_Gift_Many";
  } else if (waterType > 0) {
    SetSlot(item1Icon.Get(), item1Num.Get(), water, 1);
  } else if (numCoin > 0) {
    SetSlot(item1Icon.Get(), item1Num.Get(), imgCoin, numCoin);
  } else {
    return;
  }
  ShowWith(animName);
}

void PopupOpenGift::ShowDailyGift(int numHint, int numCoin) {
  // Set on each call, as is the 0 in ShowLevelGift, since both kinds of gift share one panel and
  // would otherwise inherit the other's place.
  PlacePanel(DAILY_GIFT_PANEL_Y);
  if (numHint > 0 && numCoin > 0) {
    SetSlot(item1Icon.Get(), item1Num.Get(), imgHint, numHint);
    SetSlot(item2Icon.Get(), item2Num.Get(), imgCoin, numCoin);
    ShowWith("Open_Gift_Many");
  } else if (numHint > 0) {
    SetSlot(item1Icon.Get(), item1Num.Get(), imgHint, numHint);
    ShowWith("Open_Gift_One");
  } else if (numCoin > 0) {
    SetSlot(item1Icon.Get(), item1Num.Get(), imgCoin, numCoin);
    ShowWith("Open_Gift_One");
  }
}

void PopupOpenGift::ShowWith(const std::string& state) {
  Show(true);
  // Played after Show, which has already started animName. ShowDailyGift doesn't set animName, so
  // for two daily items this call is what replaces the older state with Open_Gift_Many.
  MyUtils::PlayAnim(ScreenAnimator(), state);
}

void PopupOpenGift::Show(bool value) {
  PopupBase::Show(value);
  if (value && !animName.empty()) MyUtils::PlayAnim(ScreenAnimator(), animName);
}

void PopupOpenGift::okHandler() {
  AnalyticsManager::Instance().OnButtonClick("gift_ok");
  Show(false);
}

// Closes through okHandler, so both the back event and the OK event are logged.
void PopupOpenGift::BackHandler() {
  AnalyticsManager::Instance().OnButtonClick("gift_back");
  okHandler();
}

void PopupOpenGift::UpdateGifts() {
  PopupBase* screen = Brimble::instance ? Brimble::instance->GetPopup(Brimble::POPUP_DAILY_REWARD, false) : nullptr;
  auto* daily = dynamic_cast<PopupDailyReward*>(screen);
  // The cast gives null for a missing screen as well as for one of another type. A calendar that
  // isn't on display is left alone.
  if (daily && daily->gameObject()->activeInHierarchy()) daily->UpdateGifts();
}
