// The PvP leaderboard and the ranking-up screen drawn by the real renderer,
// in English and Chinese and on a tall phone and a landscape window,
// compared with reference pictures. BRIMBLE_WRITE_REFERENCE=1 writes them
// anew; look at them before keeping them.
#include <gtest/gtest.h>

#include <string>

#include "Shot.h"
#include "WindowShape.h"
#include "game/leaderboard/PopupRankingUp.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/game/LeaderboardFixture.h"

using render_test::Shot;
using render_test::WindowShape;
using testing_support::GameHarness;

namespace {

// Twelve bots with their pictures and the player ninth: the podium's
// styles, the rest, and the player's footer under the list.
void AddStandings() {
  const char* names[] = {"Luna", "Milo", "Nora", "Otto", "Pia", "Quinn", "Rosa", "Sami", "Tess", "Umar", "Vera", "Wes"};
  int won = 40;
  for (int i = 0; i < 12; ++i) {
    leaderboard_fixture::AddBot(names[i], won, i % 3, i + 1);
    won -= 3;
  }
  leaderboard_fixture::AddPlayer(19, 4);
  UserData::Instance().displayName = "Brimble fan";
  LBPvPListInfo::Instance().listItemInfo.back()->displayName = "Brimble fan";
  leaderboard_fixture::SaveList();
}

class LeaderboardScreenshot : public render_test::ShotTest {
 protected:
  void SetUp() override {
    ShotTest::SetUp();
    if (IsSkipped()) return;
    AddStandings();
    game.Start();
  }
};

}  // namespace

TEST_P(LeaderboardScreenshot, Leaderboard) {
  ASSERT_NE(leaderboard_fixture::OpenLeaderboard(game), nullptr);
  game.Seconds(0.5f);
  Compare(std::string("pvp_leaderboard_") + GetParam().name);
}

TEST_P(LeaderboardScreenshot, RankingUp) {
  LBPvPListInfo& list = LBPvPListInfo::Instance();
  // A win takes the player (19-4) from 9th to 8th, past the 8th (19-1).
  const LBPvPItemInfo* overtaken = list.GetUser(7);
  ASSERT_NE(overtaken, nullptr);
  auto* screen = dynamic_cast<PopupRankingUp*>(game.controller().GetPopup(Brimble::POPUP_RANKING_UP, true));
  ASSERT_NE(screen, nullptr);
  UserData& user = UserData::Instance();
  screen->SetData(9, "", user.displayName, 20, 4, 8, overtaken->avatarBase64, overtaken->displayName, overtaken->pvpWon,
                  overtaken->pvpLost);
  screen->Show(true);
  game.Seconds(2.5f);  // the new rank has come in
  Compare(std::string("ranking_up_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shots, LeaderboardScreenshot,
                         ::testing::Values(Shot{"en", "English", {"720x1280", 720, 1280}},
                                           Shot{"zh", "Chinese", {"720x1280", 720, 1280}},
                                           Shot{"en_500x1100", "English", {"500x1100", 500, 1100}},
                                           Shot{"en_1280x720", "English", {"1280x720", 1280, 720}}),
                         render_test::ShotName);
