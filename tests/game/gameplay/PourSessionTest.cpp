#include <gtest/gtest.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "game/progress/PopupVictory.h"
#include "game/shell/PopupBase.h"
#include "game/stage/BallContainer.h"
#include "game/stage/FaucetItem.h"
#include "testing/game/PourFixture.h"

using testing_support::GameHarness;

namespace {

// Holds for that long, then waits until the pour has settled and the result
// screen is up (the victory screen comes 0.75 s after the end).
void PlayOut(GameHarness& game, float holdSeconds) {
  game.Hold(holdSeconds);
  game.Seconds(holdSeconds + 5);
}

struct HoldCase {
  float holdSeconds;
  int stars;  // -1: the level failed
  bool crown;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.holdSeconds << " s hold"; }

class PourHoldTest : public ::testing::TestWithParam<HoldCase> {};

}  // namespace

// The hold table of the worked curve: each hold pours for as long as it
// lasted, fills along the curve and is scored when the drops have settled.
TEST_P(PourHoldTest, HoldBecomesFillAndScore) {
  const HoldCase& c = GetParam();
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  pour_fixture::StartLevel(game, 1);

  PlayOut(game, c.holdSeconds);

  const LevelInfo* record = pour_fixture::Record(1);
  ASSERT_NE(record, nullptr);
  if (c.stars > 0) {
    EXPECT_EQ(record->star, c.stars);
    EXPECT_EQ(record->isCrown, c.crown);
    EXPECT_TRUE(game.IsShown(Brimble::POPUP_VICTORY));
    EXPECT_EQ(game.controller().lastAction, ReasonQuit::AfterWin);
  } else {
    EXPECT_EQ(record->star, -1) << "a failure records nothing";
    EXPECT_EQ(game.controller().lastAction, ReasonQuit::AfterLose) << "the failure screen was shown";
    EXPECT_FALSE(game.IsShown(Brimble::POPUP_VICTORY));
  }
}

INSTANTIATE_TEST_SUITE_P(WorkedCurve, PourHoldTest,
                         ::testing::Values(HoldCase{1.0f, -1, false},   // 0.25: under the first threshold
                                           HoldCase{2.5f, 1, false},    // 0.6
                                           HoldCase{4.9f, 2, false},    // 0.89
                                           HoldCase{6.5f, 3, false},    // 0.975, below the perfect window
                                           HoldCase{6.95f, 3, true},    // ratio 0.993 snaps to the exact 7 s
                                           HoldCase{7.4f, 3, true},     // ratio 1.057, no snap: 1.02
                                           HoldCase{8.05f, -1, false},  // 1.0525 overflows though it rounds to 1.05
                                           HoldCase{8.2f, -1, false}),  // 1.06 overflows
                         [](const ::testing::TestParamInfo<HoldCase>& info) {
                           return "Hold" + std::to_string(static_cast<int>(info.param.holdSeconds * 1000)) + "ms";
                         });

// Level 2 bursts after 3 s. The finger stays down (each frame's update
// compares the hold so far with the maximum) or comes up in the frame at
// exactly the maximum or one frame later: input comes before the frame's
// update, yet the late release must burst like a hold that went on.
TEST(PourSession, HoldOfExactlyTheMaximumDoesNotBurstOneFrameMoreDoes) {
  struct Case {
    int heldFrames;  // after the frame the finger went down in
    bool released;
    bool bursts;
  };
  for (Case c : {Case{180, false, false}, Case{181, false, true}, Case{180, true, false}, Case{181, true, true}}) {
    GameHarness game;
    pour_fixture::AddContent(game);
    game.Start();
    pour_fixture::StartLevel(game, 2);
    game.FingerDown();
    if (c.released) {
      game.Frames(c.heldFrames - 1);
      game.FingerUp();
    } else {
      game.Frames(c.heldFrames);
    }
    PopupIngame* session = game.session();
    std::string what = std::to_string(c.heldFrames) + " frames" + (c.released ? ", released" : "");
    int expected = c.bursts || c.released ? PopupIngame::POINTER_UP : PopupIngame::POINTER_DOWN;
    EXPECT_EQ(session->isDown, expected) << what;
    EXPECT_EQ(session->restTimeLiquid > 0, c.released && !c.bursts) << what << ": a pour only within the maximum";
    if (!c.released && !c.bursts) game.FingerUp();  // one frame past the maximum
    game.Seconds(8);
    EXPECT_EQ(game.controller().lastAction, c.bursts || !c.released ? ReasonQuit::AfterLose : ReasonQuit::AfterWin)
        << what;
  }
}

TEST(PourSession, TutorialStopsThePileAtThePerfectAmountAndPoursExactlyFull) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  pour_fixture::StartLevel(game, 1, /*tutorialCompleted=*/false);
  BallContainer* container = game.controller().ballContainer.Get();
  ASSERT_NE(container, nullptr);

  game.FingerDown();
  game.Seconds(7.5f);
  int ballsAtLimit = container->GetChildCount();
  game.Seconds(1);
  EXPECT_EQ(container->GetChildCount(), ballsAtLimit) << "the pile stops growing at the perfect hold";
  // 6.8 s of a 10 s container of 462 balls.
  EXPECT_EQ(ballsAtLimit, 314);
  game.FingerUp();
  EXPECT_FLOAT_EQ(game.session()->restTimeLiquid, 7.0f) << "a hold past the exact duration pours it exactly";

  game.Seconds(12);
  EXPECT_EQ(pour_fixture::Record(1)->star, 3);
  EXPECT_TRUE(pour_fixture::Record(1)->isCrown);
  EXPECT_TRUE(UserData::Instance().tutorialCompleted);
}

TEST(PourSession, OneHoldPerAttempt) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  pour_fixture::StartLevel(game, 1);
  PopupIngame* session = game.session();

  game.FingerUp();  // releasing without a hold changes nothing
  EXPECT_EQ(session->isDown, PopupIngame::POINTER_WAIT);

  game.Hold(2.5f);
  float pour = session->restTimeLiquid;
  game.Seconds(0.5f);
  game.FingerDown();  // a second finger while pouring is ignored
  EXPECT_EQ(session->isDown, PopupIngame::POINTER_UP);
  game.Seconds(0.5f);
  game.FingerUp();
  EXPECT_FLOAT_EQ(session->restTimeLiquid, pour);
  game.Seconds(6);
  EXPECT_EQ(pour_fixture::Record(1)->star, 1);
}

TEST(PourSession, FirstThreeStarRewardIsPaidOnce) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  UserData& user = UserData::Instance();
  user.tutorialCompleted = true;
  game.Seconds(4);  // the first session's daily reward is paid by now
  int coins = user.totalCoin;

  pour_fixture::StartLevel(game, 1);
  PlayOut(game, 7.0f);
  auto* victory = dynamic_cast<PopupVictory*>(game.Screen(Brimble::POPUP_VICTORY));
  ASSERT_NE(victory, nullptr);
  EXPECT_TRUE(victory->needShowOpenGift);
  EXPECT_EQ(user.totalCoin, coins + 20);
  EXPECT_EQ(user.ListWater()[0], 1) << "a level without a liquid marks slot 0";

  pour_fixture::StartLevel(game, 1);
  PlayOut(game, 7.0f);
  victory = dynamic_cast<PopupVictory*>(game.Screen(Brimble::POPUP_VICTORY));
  ASSERT_NE(victory, nullptr);
  EXPECT_FALSE(victory->needShowOpenGift);
  EXPECT_EQ(user.totalCoin, coins + 20);
}

TEST(PourSession, BackKeyDuringThePourLeavesForTheLevelScreen) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  pour_fixture::StartLevel(game, 1);
  game.Hold(2.0f);
  game.BackKey();
  game.Seconds(1);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_LEVEL));
  EXPECT_EQ(game.Screen(Brimble::POPUP_INGAME), nullptr) << "the session faded out and was destroyed";
  EXPECT_EQ(pour_fixture::Record(1)->star, -1);
}

// The faucet names the level in the player's language.
TEST(PourSession, FaucetShowsTheLevelInThePlayersLanguage) {
  for (auto [language, label] : {std::pair{"English", "Level 2"}, std::pair{"China", "第2关"}}) {
    ASSERT_TRUE(engine::Application::SetLanguageOverride(language));
    CLangManager::ResetInstance();
    DataManager::ResetInstance();
    GameHarness game;
    pour_fixture::AddContent(game);
    game.Start();
    pour_fixture::StartLevel(game, 2);
    auto faucets = game.session()->faucetContainer->GetComponentsInChildren<FaucetItem>();
    ASSERT_FALSE(faucets.empty());
    ASSERT_TRUE(faucets.front()->levelInfo);
    EXPECT_EQ(faucets.front()->levelInfo->text(), label) << language;
  }
  engine::Application::SetLanguageOverride("");
  CLangManager::ResetInstance();
  DataManager::ResetInstance();
}
