// The climb after a won match as the match screen shows it: from 7th to 5th,
// beside the entry now 6th, and back to the match screen once the animation
// has ended and two more seconds have passed.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/leaderboard/PopupRankingUp.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shell/ScreenRegistry.h"
#include "testing/game/GameHarness.h"
#include "testing/game/LeaderboardFixture.h"
#include "testing/game/TextFit.h"

using leaderboard_fixture::AddBot;
using leaderboard_fixture::AddPlayer;
using testing_support::GameHarness;
using testing_support::WhyNotFitting;

namespace {

// What the match screen does when the player wins: the rank before, the
// player's entry rewritten with the new counters, the climb shown over it.
PopupRankingUp* WinAMatch(GameHarness& game) {
  LBPvPListInfo& list = LBPvPListInfo::Instance();
  UserData& user = UserData::Instance();
  const int oldRanking = list.GetMyCurrentRanking() + 1;
  user.pvpWon += 1;
  list.UpdateUser(user.UserName(), user.UserDisplayName(), user.UserAvatarBase64(), user.UserID(), user.pvpWon,
                  user.pvpLost);
  const int newRanking = list.GetMyCurrentRanking() + 1;
  const LBPvPItemInfo* other = list.GetUser(newRanking);
  auto* screen = dynamic_cast<PopupRankingUp*>(game.controller().GetPopup(Brimble::POPUP_RANKING_UP, true));
  if (!screen || !other) return nullptr;
  screen->SetData(oldRanking, user.UserAvatarBase64(), user.UserDisplayName(), user.pvpWon, user.pvpLost, newRanking,
                  other->avatarBase64, other->displayName, other->pvpWon, other->pvpLost);
  screen->Show(true);
  return screen;
}

TEST(RankingUp, FromSeventhToFifthShowsTheEntryNowSixthThenReturnsToTheMatch) {
  GameHarness game;
  AddBot("Ada", 10, 0, 1);
  AddBot("Bo", 9, 0, 2);
  AddBot("Cy", 8, 0, 3);
  AddBot("Di", 7, 0, 4);
  AddBot("Eve", 6, 3, 5);
  AddBot("Fay", 5, 0, 6);
  AddPlayer(5, 2);  // below Fay, with more losses: 7th
  leaderboard_fixture::SaveList();
  game.Start();
  // The match screen stands in the match's slot while the climb shows over it.
  ScreenRegistry::Register(Brimble::POPUP_PVP, {"Popup Rating", false, nullptr, nullptr, nullptr});
  PopupRankingUp* screen = WinAMatch(game);
  ASSERT_NE(screen, nullptr);
  SoundManager* sound = SoundManager::instance;
  ASSERT_NE(sound, nullptr);
  auto playing = [sound](const std::string& clip) {
    for (engine::AudioSource* source : sound->gameObject()->GetComponents<engine::AudioSource>()) {
      if (source->clip() && source->clip()->name().ends_with(clip) && source->isPlaying()) return true;
    }
    return false;
  };
  // Its sounds come at 1.8 s and 3.5 s.
  game.Seconds(1.7f);
  EXPECT_FALSE(playing(sound->soundUnlockCategory));
  game.Seconds(0.2f);
  EXPECT_TRUE(playing(sound->soundUnlockCategory));

  game.Seconds(0.6f);  // 2.5 s: past the new rank's entrance
  EXPECT_EQ(screen->rankDown->text(), "7");
  EXPECT_EQ(screen->rankUp->text(), "5");
  EXPECT_EQ(screen->enemyDisplayName->text(), "Eve");
  EXPECT_EQ(screen->enemyWon->text(), "6");
  EXPECT_EQ(screen->enemyLost->text(), "3");
  EXPECT_EQ(screen->myWon->text(), "6");
  EXPECT_EQ(screen->myLost->text(), "2");
  for (const engine::Text* label :
       {screen->rankDown.Get(), screen->rankUp.Get(), screen->myDisplayName.Get(), screen->enemyDisplayName.Get()}) {
    EXPECT_EQ(WhyNotFitting(*label), "") << label->text();
  }
  game.Seconds(0.9f);
  EXPECT_FALSE(playing(sound->soundGetCongrat));
  game.Seconds(0.2f);
  EXPECT_TRUE(playing(sound->soundGetCongrat));

  // The animation ends at 3.6 s; the match screen comes back 2 s after.
  game.Seconds(5.5f - 3.6f);
  EXPECT_FALSE(game.IsShown(Brimble::POPUP_PVP));
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_RANKING_UP));
  game.Seconds(0.2f);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_PVP));
}

}  // namespace
