// A new player meets the PvP mode after winning a first level: until then
// the menu's PvP buttons do nothing; then the list holds the player alone.
#include <gtest/gtest.h>

#include "game/leaderboard/PopupPvPLeaderBoard.h"
#include "game/record/LBPvPListInfo.h"
#include "game/shell/Brimble.h"
#include "testing/game/GameHarness.h"
#include "testing/game/LeaderboardFixture.h"
#include "testing/game/PourFixture.h"

using leaderboard_fixture::RowsInView;
using leaderboard_fixture::ShownRow;
using testing_support::GameHarness;

namespace {

TEST(FirstList, ANewPlayerReachesThePvPModeAfterTheFirstWin) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup Main Menu/Bottom/TopPvP"));
  game.Frames(1);
  EXPECT_EQ(game.Screen(Brimble::POPUP_PVP_LEADERBOARD), nullptr);
  EXPECT_FALSE(LBPvPListInfo::Instance().HasList());

  pour_fixture::StartLevel(game, 1, false);
  game.Hold(7);  // exactly full: three stars, once the 7 s pour has run
  ASSERT_TRUE(game.FramesUntil([] { return LBPvPListInfo::Instance().HasList(); }, 12 * 60));
  game.controller().BackToMain();
  game.Seconds(1);
  PopupPvPLeaderBoard* screen = leaderboard_fixture::OpenLeaderboard(game);
  ASSERT_NE(screen, nullptr);
  const UserData& user = UserData::Instance();
  EXPECT_EQ(RowsInView(*screen),
            (std::vector<ShownRow>{{"1", user.displayName.substr(0, 14) + "\u2026", "0", "0", 0}}));
}

}  // namespace
