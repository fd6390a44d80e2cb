// The PvP leaderboard as the player opens it from the main menu: its order,
// an entry replaced or added, a damaged file, the footer with the player's
// own row, and a list of 100,000 entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/LeaderBoardItem.h"
#include "game/leaderboard/PopupPvPLeaderBoard.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/RecordFile.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/game/LeaderboardFixture.h"

using leaderboard_fixture::AddBot;
using leaderboard_fixture::AddPlayer;
using leaderboard_fixture::OpenLeaderboard;
using leaderboard_fixture::RowsInView;
using leaderboard_fixture::ShownRow;
using testing_support::GameHarness;

namespace {

constexpr int PLAYER_STYLE = 0;
constexpr int FIRST_STYLE = 1;
constexpr int LAST_STYLE = 4;  // every rank from 4 on

// The player's default name is longer than a row shows.
std::string PlayerName() { return UserData::Instance().UserDisplayName().substr(0, 14) + "\u2026"; }

TEST(LeaderboardScreen, RanksByWinsThenFewerLosses) {
  GameHarness game;
  AddBot("Ada", 5, 3);
  AddBot("Bo", 5, 2);
  AddBot("Cy", 6, 9);
  AddPlayer(1, 0);
  AddBot("Di", 1, 4);
  leaderboard_fixture::SaveList();
  game.Start();
  PopupPvPLeaderBoard* screen = OpenLeaderboard(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(RowsInView(*screen), (std::vector<ShownRow>{{"1", "Cy", "6", "9", FIRST_STYLE},
                                                        {"2", "Bo", "5", "2", 2},
                                                        {"3", "Ada", "5", "3", 3},
                                                        {"4", PlayerName(), "1", "0", PLAYER_STYLE},
                                                        {"5", "Di", "1", "4", LAST_STYLE}}));
  // The player's row is in view, so the footer is not.
  EXPECT_FALSE(screen->footer->activeInHierarchy());
}

TEST(LeaderboardScreen, AMatchReplacesTheBotsEntryByIdOrAddsANewOne) {
  GameHarness game;
  AddBot("Ada", 2, 0);
  AddBot("Bo", 1, 0);
  AddPlayer(0, 0);
  leaderboard_fixture::SaveList();
  game.Start();
  // Two matches end as the match screen ends them: Bo again, then a new bot.
  LBPvPListInfo::Instance().UpdateUser("Bo", "Bo", "", "Bot Bo", 3, 1);
  LBPvPListInfo::Instance().UpdateUser("Eve", "Eve", "", "Bot Eve", 0, 1);
  PopupPvPLeaderBoard* screen = OpenLeaderboard(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(RowsInView(*screen), (std::vector<ShownRow>{{"1", "Bo", "3", "1", FIRST_STYLE},
                                                        {"2", "Ada", "2", "0", 2},
                                                        {"3", PlayerName(), "0", "0", PLAYER_STYLE},
                                                        {"4", "Eve", "0", "1", LAST_STYLE}}));
}

TEST(LeaderboardScreen, ADamagedFileIsKeptAsideAndThePlayerStartsAlone) {
  GameHarness game;
  leaderboard_fixture::FinishFirstLevel();
  testing_support::WriteFile(game.dataDir() / LBPvPListInfo::SAVED_FN, "not a leaderboard at all");
  game.Start();
  EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "leaderBoardPvP.dat.bad"));
  PopupPvPLeaderBoard* screen = OpenLeaderboard(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(RowsInView(*screen), (std::vector<ShownRow>{{"1", PlayerName(), "0", "0", PLAYER_STYLE}}));
  // The fresh list replaced the damaged one on disk.
  std::unique_ptr<LBPvPListInfo> stored;
  EXPECT_EQ(MyUtils::LoadFromFile(stored, LBPvPListInfo::SAVED_FN), MyUtils::RecordLoad::Loaded);
}

TEST(LeaderboardScreen, TheListIsReadBackFromItsFileAtTheNextStart) {
  GameHarness game;
  AddBot("Ada", 4, 1);
  AddBot("Bo", 4, 0);
  AddPlayer(2, 2);
  leaderboard_fixture::SaveList();
  // The next start reads the file: nothing of this run stays in memory.
  LBPvPListInfo::ResetInstance();
  UserData::ResetInstance();
  game.Start();
  PopupPvPLeaderBoard* screen = OpenLeaderboard(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(RowsInView(*screen), (std::vector<ShownRow>{{"1", "Bo", "4", "0", FIRST_STYLE},
                                                        {"2", "Ada", "4", "1", 2},
                                                        {"3", PlayerName(), "2", "2", PLAYER_STYLE}}));
}

TEST(LeaderboardScreen, AHundredThousandEntriesOpenAtOnceWithOnlyTheRowsInViewBuilt) {
  GameHarness game;
  constexpr int ENTRIES = 100000;
  for (int i = 0; i < ENTRIES - 1; ++i) AddBot("bot" + std::to_string(i), ENTRIES - i, 0);
  AddPlayer(1, 5);  // fewer wins than any bot: the very last place
  leaderboard_fixture::SaveList();
  game.Start();
  PopupPvPLeaderBoard* screen = OpenLeaderboard(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_PVP_LEADERBOARD));
  EXPECT_EQ(screen->RowCount(), PopupPvPLeaderBoard::NUM_TOP);
  const std::size_t built = screen->BuiltRows().size();
  const std::vector<ShownRow> top = RowsInView(*screen);
  ASSERT_FALSE(top.empty());
  EXPECT_LE(built, top.size() + 1) << "only the rows in view, and one coming into view";
  EXPECT_EQ(top.front().rank, "1");
  EXPECT_EQ(top.front().name, "bot0");
  // The player is far below the rows: the footer shows the player's rank.
  EXPECT_TRUE(screen->footer->activeInHierarchy());
  EXPECT_EQ(leaderboard_fixture::Read(*screen->userFooter).rank, std::to_string(ENTRIES));

  // Re-centring scrolls to the list's bottom; the same rows show the last entries.
  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup LeaderBoard/Panel/ReCenter"));
  game.Seconds(PopupPvPLeaderBoard::SCROLL_TO_TARGET_SECONDS + 0.1f);
  EXPECT_FLOAT_EQ(screen->scrollRect->verticalNormalizedPosition(), 0);
  const std::vector<ShownRow> bottom = RowsInView(*screen);
  ASSERT_FALSE(bottom.empty());
  EXPECT_EQ(bottom.back().rank, "100");
  EXPECT_EQ(bottom.back().name, "bot99");
  EXPECT_EQ(screen->BuiltRows().size(), built);
}

TEST(LeaderboardScreen, TheFooterShowsWhileThePlayersRowIsOutOfView) {
  GameHarness game;
  for (int i = 0; i < 30; ++i) AddBot("bot" + std::to_string(i), 100 - i, 0);
  AddPlayer(50, 0);  // the 31st
  AddBot("low", 1, 0);
  leaderboard_fixture::SaveList();
  game.Start();
  PopupPvPLeaderBoard* screen = OpenLeaderboard(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->footer->activeInHierarchy());
  EXPECT_EQ(leaderboard_fixture::Read(*screen->userFooter), (ShownRow{"31", PlayerName(), "50", "0", PLAYER_STYLE}));
  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup LeaderBoard/Panel/ReCenter"));
  game.Seconds(PopupPvPLeaderBoard::SCROLL_TO_TARGET_SECONDS + 0.1f);
  const std::vector<ShownRow> rows = RowsInView(*screen);
  EXPECT_NE(std::find_if(rows.begin(), rows.end(), [](const ShownRow& row) { return row.rank == "31"; }), rows.end());
  EXPECT_FALSE(screen->footer->activeInHierarchy());
  // Back to the top of the list, the player's row leaves the view and the footer returns.
  screen->scrollRect->SetVerticalNormalizedPosition(1);
  game.Frames(2);
  EXPECT_TRUE(screen->footer->activeInHierarchy());
}

TEST(LeaderboardScreen, TheBackButtonAndTheBackKeyReturnToTheMainMenu) {
  GameHarness game;
  leaderboard_fixture::FinishFirstLevel();
  game.Start();
  for (const char* way : {"button", "back key"}) {
    SCOPED_TRACE(way);
    ASSERT_NE(OpenLeaderboard(game), nullptr);
    if (std::string(way) == "button") {
      ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup LeaderBoard/Panel/Back"));
    } else {
      game.BackKey();
    }
    game.Seconds(0.5f);
    EXPECT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU));
    EXPECT_EQ(game.Screen(Brimble::POPUP_PVP_LEADERBOARD), nullptr);
  }
}

}  // namespace
