// Every screen a player meets, in every language of the text table and at
// the window shapes the game is played at: each label's words fit its box
// as the renderer lays them out, and no two labels of one parent collide.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "WindowShape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "game/content/DataManager.h"
#include "game/content/LevelAsset.h"
#include "game/gameplay/PopupIngame.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupNotice.h"
#include "testing/game/PourFixture.h"
#include "testing/game/Words.h"

using render_test::WindowShape;
using testing_support::GameHarness;

namespace {

constexpr const char* POPUPS = "Game/Canvas/Popups";
constexpr const char* MENU = "Game/Canvas/Popups/Popup Main Menu/";

class WordsFit : public ::testing::TestWithParam<std::tuple<std::string, WindowShape>> {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(Shape().width, Shape().height);
    pour_fixture::SkipDailyReward();
    game.Start();
    game.Seconds(3);  // the start sequence has run
  }

  const WindowShape& Shape() const { return std::get<1>(GetParam()); }

  // Every label on display now, on whatever screens are open.
  void Check(const std::string& where) {
    const engine::GameObject* popups = game.world().scenes().activeScene().Find(POPUPS);
    ASSERT_NE(popups, nullptr);
    for (const std::string& problem : testing_support::WordProblems(*popups)) ADD_FAILURE() << where << ": " << problem;
  }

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

  testing_support::DeviceLanguage language{std::get<0>(GetParam())};
  GameHarness game;
};

TEST_P(WordsFit, OnEveryScreen) {
  Check("main menu");
  game.BackKey();
  game.Seconds(0.5f);
  ASSERT_TRUE(game.controller().popupNoInternet->IsShown());
  Check("quit question");
  game.BackKey();
  game.Seconds(0.5f);
  ASSERT_TRUE(game.Tap(std::string(MENU) + "Bottom/ShopLiquid"));
  game.Seconds(0.5f);
  Check("closed liquid shop");
  game.BackKey();

  Show(Brimble::POPUP_CATEGORIES, 1.0f);
  Check("chapters");
  UserData& user = UserData::Instance();
  for (int chapter = 0; chapter < DataManager::Instance().GetTotalCategories(); ++chapter) {
    user.currentCategory = chapter;
    Show(Brimble::POPUP_LEVEL);
    Check("levels of chapter " + std::to_string(chapter));
  }

  pour_fixture::StartLevel(game, 1);
  game.Seconds(1);
  Check("pour");
  const float perfect = game.session()->levelAsset->Data().GetExactPerfectDuration();
  ASSERT_TRUE(Pour(perfect, Brimble::POPUP_VICTORY));
  game.Seconds(1.5f);
  Check("victory");
  ASSERT_TRUE(game.Tap(std::string(POPUPS) + "/Popup Victory/TapArea"));
  game.Seconds(1.5f);
  Check("result");
  game.Seconds(1.5f);
  if (game.IsShown(Brimble::POPUP_OPEN_GIFT)) Check("level gift");

  ASSERT_TRUE(Pour(0.3f, Brimble::POPUP_FAILED));
  game.Seconds(0.5f);
  Check("failure");
  game.Seconds(2);  // the failure screen starts the level again

  user.currentItemDR = 3;
  game.controller().ShowPopupDailyReward(0);
  game.Seconds(1.5f);
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_DAILY_REWARD));
  Check("daily reward");
  Show(Brimble::POPUP_RATING);
  Check("rating");
  Show(Brimble::POPUP_SHOP_LIQUID);
  Check("liquid shop");
  Show(Brimble::POPUP_SHOP_HAND);
  Check("hand shop");
}

std::string Name(const ::testing::TestParamInfo<WordsFit::ParamType>& info) {
  return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Languages, WordsFit,
                         ::testing::Combine(::testing::ValuesIn(testing_support::LanguageColumns()),
                                            ::testing::Values(WindowShape{"720x1280", 720, 1280},
                                                              WindowShape{"500x1100", 500, 1100},
                                                              WindowShape{"1280x720", 1280, 720})),
                         Name);

}  // namespace
