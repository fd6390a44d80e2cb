// The failure screen restarts the level 1.25 s (75 frames) after it was set
// up; a tap restarts at once and calls the delayed restart off.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/progress/PopupFailed.h"
#include "game/progress/PopupResultFailed.h"

using testing_support::GameHarness;
using namespace result_fixture;

namespace {

// Under-fills level 1 and steps to the frame the failure screen was set up.
PopupFailed* FailLevel(GameHarness& game) {
  pour_fixture::StartLevel(game, 1);
  game.Hold(1.0f);
  for (int frame = 0; frame < 600 && !game.Screen(Brimble::POPUP_FAILED); ++frame) game.Frames(1);
  return dynamic_cast<PopupFailed*>(game.Screen(Brimble::POPUP_FAILED));
}

}  // namespace

// The failed attempt's screen fades out behind the failure screen; the
// restart shows the session screen again.
TEST(FailureRestart, TheLevelStartsAgainOnTheFrameTheDelayEnds) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_NE(FailLevel(game), nullptr);
  game.Frames(74);
  EXPECT_FALSE(game.IsShown(Brimble::POPUP_INGAME)) << "frame 74: no attempt yet";
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_FAILED));
  game.Frames(1);
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_INGAME)) << "frame 75: the level again";
  EXPECT_EQ(game.session()->isDown, PopupIngame::POINTER_WAIT);
  EXPECT_EQ(UserData::Instance().currentLevel, 1);
}

// A second restart would take back the finger the player put down.
TEST(FailureRestart, ATapRestartsAtOnceAndNoSecondRestartFollows) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_NE(FailLevel(game), nullptr);
  game.Frames(30);
  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup Failed/TapArea"));
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_INGAME));
  game.Frames(20);  // past the failure screen's fade
  game.FingerDown();
  ASSERT_EQ(game.session()->isDown, PopupIngame::POINTER_DOWN);
  game.Frames(30);  // past the frame the cancelled restart was due
  EXPECT_EQ(game.session()->isDown, PopupIngame::POINTER_DOWN);
}

TEST(FailureRestart, FillsTheFailedResultScreenAndSaysSoInTheDevicesLanguage) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  PopupFailed* failed = FailLevel(game);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->label->text(), CLangManager::Instance().GetText("TXT_FAIL_NOT_ENOUGH"));
  ASSERT_TRUE(failed->popupResultFailed);
  ASSERT_NE(failed->popupResultFailed->outline->sprite(), nullptr);
  EXPECT_EQ(failed->popupResultFailed->outline->sprite(), failed->outline->sprite());
  EXPECT_FALSE(failed->popupResultFailed->gameObject()->activeInHierarchy()) << "filled, not opened";
}
