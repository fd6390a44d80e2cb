#pragma once
// The hand shop opened from the main menu the way a player opens it, in the
// day's second session so no daily reward comes over it.
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shop/PopupShopHand.h"
#include "game/shop/ShopHandItem.h"
#include "testing/game/GameHarness.h"
#include "testing/game/PourFixture.h"

namespace hand_shop {

inline constexpr const char* SHOP = "Game/Canvas/Popups/Popup Shop Hand";

inline std::string PathIn(const std::string& element) { return std::string(SHOP) + "/" + element; }
inline std::string ItemPath(int id) { return PathIn("Panel/Grid/Item " + std::to_string(id)); }

// Taps the main menu's shop button once the menu takes taps.
inline PopupShopHand* OpenFromMenu(testing_support::GameHarness& game) {
  game.Seconds(2.5f);
  EXPECT_TRUE(game.Tap("Game/Canvas/Popups/Popup Main Menu/Bottom/ShopHand"));
  game.Frames(1);
  return dynamic_cast<PopupShopHand*>(game.Screen(Brimble::POPUP_SHOP_HAND));
}

// Starts the game and opens the shop with `coins` in the record.
inline PopupShopHand* Open(testing_support::GameHarness& game, int coins) {
  pour_fixture::AddContent(game);
  pour_fixture::SkipDailyReward();
  UserData::Instance().totalCoin = coins;
  game.Start();
  return OpenFromMenu(game);
}

inline std::string StateOf(const PopupShopHand& shop, int id) {
  const ShopHandItem* item = shop.listItem.at(static_cast<size_t>(id)).Get();
  return item ? std::string(item->State()) : "(gone)";
}

// Whether the tile shows its lock.
inline bool ShowsLock(const PopupShopHand& shop, int id) {
  const ShopHandItem* item = shop.listItem.at(static_cast<size_t>(id)).Get();
  const engine::GameObject* lock = item ? item->gameObject()->Find("Lock") : nullptr;
  return lock && lock->activeInHierarchy();
}

inline bool Shown(const engine::Ref<engine::GameObject>& popup) { return popup && popup->activeInHierarchy(); }

// Owns every skin of the default shop but those listed.
inline void OwnAllBut(std::initializer_list<int> locked) {
  std::vector<bool>& owned = UserData::Instance().ListUnlockedHand();
  for (int id = 0; id < 12; ++id) owned[static_cast<size_t>(id)] = true;
  for (int id : locked) owned[static_cast<size_t>(id)] = false;
}

}  // namespace hand_shop
