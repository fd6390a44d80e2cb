#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "testing/game/PourFixture.h"

using testing_support::GameHarness;

namespace {

// Fails level 1 by under-filling it and waits for the failure screen.
void Fail(GameHarness& game) {
  pour_fixture::StartLevel(game, 1);
  game.Hold(1.0f);
  game.Seconds(5);
}

}  // namespace

TEST(FailureScreen, RestartsTheSameLevelAfterItsDelayWithoutATap) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  engine::Ref<PopupIngame> failedAttempt(game.session());
  Fail(game);
  // By now the failure screen has come and gone: its delayed call restarted the level.
  EXPECT_EQ(game.controller().lastAction, ReasonQuit::AfterLose);
  PopupIngame* retry = game.session();
  ASSERT_NE(retry, nullptr);
  EXPECT_NE(engine::Ref<PopupIngame>(retry), failedAttempt) << "a retry is a fresh screen";
  EXPECT_EQ(retry->isDown, PopupIngame::POINTER_WAIT);
  EXPECT_TRUE(retry->gameObject()->activeInHierarchy());
}

TEST(FailureScreen, ATapRestartsAtOnceAndCancelsTheDelayedRestart) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  pour_fixture::StartLevel(game, 1);
  game.Hold(1.0f);
  // Step until the failure screen is up, then tap it.
  for (int frame = 0; frame < 600 && !game.Screen(Brimble::POPUP_FAILED); ++frame) game.Frames(1);
  ASSERT_NE(game.Screen(Brimble::POPUP_FAILED), nullptr);
  game.Frames(1);
  ASSERT_TRUE(engine::EventSystem::Current()->Tap("Game/Canvas/Popups/Popup Failed/TapArea"));
  game.Frames(1);
  engine::Ref<PopupIngame> restarted(game.session());
  EXPECT_EQ(restarted->isDown, PopupIngame::POINTER_WAIT);
  game.Seconds(2);  // past the cancelled delay: no second restart replaces the session
  EXPECT_EQ(engine::Ref<PopupIngame>(game.session()), restarted);
}
