// The banner covers the bottom of the window from level 4 on: the screens
// are laid out above it, so nothing a player taps or reads is under it.
#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/gameplay/PopupIngame.h"
#include "game/services/AdsManager.h"
#include "sdk/desktop/base/Overlay.h"
#include "testing/game/ScreenRect.h"

namespace {

using services_test::ServicesGame;
using testing_support::Describe;
using testing_support::OnScreen;

TEST(BannerLayout, TheMenuAndThePourStandAboveTheBanner) {
  ServicesGame run;
  pour_fixture::SkipDailyReward();
  run.Start();
  run.UntilAdsReady();
  const engine::Rect menuButtons =
      OnScreen(*run.game.world().scenes().activeScene().Find("Game/Canvas/Popups/Popup Main Menu/Bottom"));
  UserData::Instance().currentLevel = 4;
  run.game.controller().CheckAndShowAds(nullptr);  // the banner comes with level 4
  run.game.Frames(2);
  ASSERT_TRUE(run.OnScreen("Banner"));
  const engine::Rect banner = OnScreen(*sdk::OverlayCanvas().Find("Banner"));
  EXPECT_GT(banner.height, 0);
  EXPECT_LT(menuButtons.y, banner.yMax()) << "without the banner the buttons stand where it goes";

  const engine::Rect buttons =
      OnScreen(*run.game.world().scenes().activeScene().Find("Game/Canvas/Popups/Popup Main Menu/Bottom"));
  EXPECT_GE(buttons.y, banner.yMax()) << "menu buttons " << Describe(buttons) << ", banner " << Describe(banner);

  pour_fixture::StartLevel(run.game, 1);
  run.game.Seconds(1);
  const engine::Rect hint = OnScreen(*run.game.session()->hintButton->gameObject());
  EXPECT_GE(hint.y, banner.yMax()) << "hint " << Describe(hint) << ", banner " << Describe(banner);
}

}  // namespace
