#pragma once
// A walk over every screen a player meets, the way a player reaches each:
// the menu and its notices, the chapters, every chapter's grid, a pour won
// and one lost with the screens they end on, the daily reward, the rating
// screen and the shops. At each stop, with the screen settled, `visit`
// is called with the stop's name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/Screen.h"
#include "game/content/DataManager.h"
#include "game/content/LevelAsset.h"
#include "game/gameplay/PopupIngame.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupNotice.h"
#include "testing/game/GameHarness.h"
#include "testing/game/PourFixture.h"

namespace screen_tour {

inline constexpr const char* POPUPS = "Game/Canvas/Popups";

class Tour {
 public:
  using Visit = std::function<void(const std::string& stop)>;

  // The game on a window of `width` × `height`.
  Tour(int width, int height) { engine::Screen::SetSize(width, height); }

  // Starts the game as the day's second session (so no daily reward comes
  // in between) and walks on once it is past its start.
  void Walk(const Visit& visit) {
    pour_fixture::SkipDailyReward();
    game.Start();
    game.Seconds(3);
    visit("menu");
    game.BackKey();
    game.Seconds(0.5f);
    ASSERT_TRUE(game.controller().popupNoInternet->IsShown());
    visit("quit_question");
    game.BackKey();
    game.Seconds(0.5f);
    ASSERT_TRUE(game.Tap(std::string(POPUPS) + "/Popup Main Menu/Bottom/ShopLiquid"));
    game.Seconds(0.5f);
    visit("closed_liquid_shop");
    game.BackKey();

    Show(Brimble::POPUP_CATEGORIES, 1.0f);
    visit("chapters");
    UserData& user = UserData::Instance();
    for (int chapter = 0; chapter < DataManager::Instance().GetTotalCategories(); ++chapter) {
      user.currentCategory = chapter;
      Show(Brimble::POPUP_LEVEL);
      visit("levels_" + std::to_string(chapter));
    }

    pour_fixture::StartLevel(game, 1);
    game.Seconds(1);
    visit("pour");
    const float perfect = game.session()->levelAsset->Data().GetExactPerfectDuration();
    ASSERT_TRUE(Pour(perfect, Brimble::POPUP_VICTORY));
    game.Seconds(1.5f);
    visit("victory");
    ASSERT_TRUE(game.Tap(std::string(POPUPS) + "/Popup Victory/TapArea"));
    game.Seconds(1.5f);
    visit("result");
    game.Seconds(1.5f);
    if (game.IsShown(Brimble::POPUP_OPEN_GIFT)) visit("level_gift");

    ASSERT_TRUE(Pour(0.3f, Brimble::POPUP_FAILED));
    game.Seconds(0.5f);
    visit("failure");
    game.Seconds(2);  // the failure screen starts the level again

    user.currentItemDR = 3;
    game.controller().ShowPopupDailyReward(0);
    game.Seconds(1.5f);
    ASSERT_TRUE(game.IsShown(Brimble::POPUP_DAILY_REWARD));
    visit("daily_reward");
    Show(Brimble::POPUP_RATING);
    visit("rating");
    Show(Brimble::POPUP_SHOP_LIQUID);
    visit("liquid_shop");
    Show(Brimble::POPUP_SHOP_HAND);
    visit("hand_shop");
  }

  testing_support::GameHarness game;

 private:
  void Show(int popupType, float settle = 0.6f) {
    game.controller().ShowPopup(popupType);
    game.Seconds(settle);
    EXPECT_TRUE(game.IsShown(popupType)) << "screen " << popupType;
  }

  // Pours level 1 of the first chapter for `holdSeconds` and waits for the
  // screen the pour ends on.
  bool Pour(float holdSeconds, int endScreen) {
    pour_fixture::StartLevel(game, 1);
    game.Seconds(0.5f);
    game.Hold(holdSeconds);
    return game.FramesUntil([&] { return game.IsShown(endScreen); }, 60 * 30);
  }
};

}  // namespace screen_tour
