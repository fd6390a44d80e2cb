/*
 * Registers the shop's component types and ties three pop-up ids of Brimble to the names of their
 * screens. Tiles and the coin counter are registered as components only, since they are not
 * screens of their own.
 */
#include "game/shop/ShopModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/shell/Brimble.h"
#include "game/shell/ScreenRegistry.h"
#include "game/shop/DailyRewardItem.h"
#include "game/shop/LiquidItem.h"
#include "game/shop/PopupDailyReward.h"
#include "game/shop/PopupShopLiquid.h"
#include "game/shop/PopupShopHand.h"
#include "game/shop/ShopHandItem.h"
#include "game/shop/UserCoin.h"

void RegisterShopModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<UserCoin>();
  ComponentRegistry::Register<DailyRewardItem>();
  ComponentRegistry::Register<PopupDailyReward>();
  ScreenRegistry::Register(Brimble::POPUP_DAILY_REWARD, {"Popup Daily Rewards", false, nullptr, nullptr, nullptr});
  ComponentRegistry::Register<LiquidItem>();
  ComponentRegistry::Register<PopupShopLiquid>();
  // The liquid shop's screen goes by "Popup Stores", which does not match its class name, so a
  // search for the class will not find it.
  ScreenRegistry::Register(Brimble::POPUP_SHOP_LIQUID, {"Popup Stores", false, nullptr, nullptr, nullptr});
  ComponentRegistry::Register<ShopHandItem>();
  ComponentRegistry::Register<PopupShopHand>();
  ScreenRegistry::Register(Brimble::POPUP_SHOP_HAND, {"Popup Shop Hand", false, nullptr, nullptr, nullptr});
}
