// A PvP match played through the real screens: the main menu's button, the
// search, the race against the bot's replay, and how it ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/content/LevelAsset.h"
#include "game/helpers/Numbers.h"
#include "game/leaderboard/PopupRankingUp.h"
#include "game/pvp/EnemyData.h"
#include "game/pvp/EnemyScreen.h"
#include "game/pvp/HeaderPVP.h"
#include "game/pvp/PlayerPVP.h"
#include "game/pvp/PopupPvP.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupNotice.h"
#include "testing/game/GameHarness.h"
#include "testing/game/MatchFixture.h"

namespace {

using match_fixture::MatchGame;

// Plays whole matches and reads their outcome from the match popup, the user record and the PvP
// leaderboard. A match goes from the search to a found opponent and then through NUM_LEVEL levels,
// where the player's pours race the bot's recorded ones until one side wins or loses. The fixture
// seeds the random numbers before starting the game, so the draws repeat, and game refers into
// run, which therefore has to be declared first. Tests that need several matches or a leaderboard
// prepared in advance build their own MatchGame.
class MatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MyUtils::SeedRandom(3);
    run.Start();
  }

  // The match open and its race started.
  PopupPvP* Race() {
    PopupPvP* match = run.OpenMatch();
    // A null result covers both failures, a match that did not open and a race that did not start,
    // so callers assert on it before going on.
    if (!match || !run.UntilRaceStarts()) return nullptr;
    return match;
  }
  // A part counts as shown only if it and its parents are active. A path that finds nothing counts
  // as hidden, so a mistyped path would let a check for absence pass.
  bool Shown(PopupPvP& match, const char* path) const {
    engine::GameObject* part = match.gameObject()->Find(path);
    return part && part->activeInHierarchy();
  }

  MatchGame run;
  testing_support::GameHarness& game = run.game;
};

}  // namespace

TEST_F(MatchTest, AFiveLevelTablePlaysEachLevelInOrder) {
  PopupPvP* match = run.OpenMatch();
  ASSERT_NE(match, nullptr);
  EXPECT_TRUE(match->IsSearching());
  // The name joins the level ids in playing order, each padded to four digits.
  EXPECT_EQ(match->matchName, "0001_0002_0003_0004_0005");
  EXPECT_EQ(UserData::Instance().currentCategory, 0);
  ASSERT_TRUE(run.UntilRaceStarts());
  EXPECT_EQ(match->levelAsset->uid, 1);
  ASSERT_TRUE(run.PlayLevel(match_fixture::HOLD_TWO_STARS));
  ASSERT_TRUE(run.UntilRaceStarts());
  // count starts at 0 and is the index of the level being played, so 1 goes with the level whose
  // uid is 2.
  EXPECT_EQ(match->count, 1);
  EXPECT_EQ(match->levelAsset->uid, 2);
  // The pass's star has flown into the player's first slot.
  ASSERT_TRUE(game.FramesUntil([&] { return match->header->playerStars[0]->IsInState("pvp score star win"); }, 60));
  EXPECT_FALSE(match->starPassLevel->gameObject()->activeSelf());
  // The bot's first result lands in its own first slot.
  ASSERT_TRUE(game.FramesUntil([&] { return match->header->enemyStars[0]->IsInState("pvp score star win"); }, 60 * 20));
  // The player has finished one level only, so the second slot must still be in its starting state
  // however long the wait for the bot took.
  EXPECT_TRUE(match->header->playerStars[1]->IsInState("pvp score star init"));
}

TEST_F(MatchTest, OpeningTheMatchRemovesTheMenuAndAnEarlierSession) {
  // Opens a single-player level first, so that the match has an earlier session to remove.
  UserData::Instance().currentCategory = 1;
  UserData::Instance().currentLevel = 1;
  game.controller().Init();
  game.Frames(2);
  ASSERT_NE(game.Screen(Brimble::POPUP_INGAME), nullptr);
  game.controller().ShowPopupPVP();
  game.Frames(1);
  EXPECT_EQ(game.Screen(Brimble::POPUP_INGAME), nullptr);
  EXPECT_EQ(game.Screen(Brimble::POPUP_MAIN_MENU), nullptr);
  // The controller's own reference must be emptied along with the screen, or it would still lead
  // to the removed popup.
  EXPECT_EQ(game.controller().popupIngame.Get(), nullptr);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_PVP));
}

TEST_F(MatchTest, TheSearchTakesSixToSevenSecondsAndShowsTheBot) {
  PopupPvP* match = run.OpenMatch();
  ASSERT_NE(match, nullptr);
  game.Seconds(5.9f);
  EXPECT_TRUE(match->IsSearching()) << "the search runs at least 1 + 5 s";
  EXPECT_TRUE(Shown(*match, "Match/Search/Searching"));
  // 75 frames at 60 a second are 1.25 s, which takes the total to 7.15 s, just past the longest
  // search.
  ASSERT_TRUE(game.FramesUntil([&] { return match->pvpAnimator->IsInState(PopupPvP::ANIM_PVP_FOUND); }, 75));
  // enemy_ is the opponent's card on the screen, while enemy() is the bot's data from which the
  // card takes its name.
  const PlayerPVP* card = match->enemy_.Get();
  ASSERT_NE(match->enemy(), nullptr);
  EXPECT_EQ(card->userName->text(), match->enemy()->displayName) << "the found bot's name on its card";
  EXPECT_TRUE(EnemyData::CheckIsBot(match->enemy()->id));
}

// A level ends the match unless it has two stars, although one is a pass in
// single-player play.
TEST(MatchLevels, OneStarFailsAMatchLevelAndTwoPassIt) {
  struct Case {
    float hold;
    bool passes;
  };
  for (const Case c : {Case{match_fixture::HOLD_ONE_STAR, false}, Case{match_fixture::HOLD_TWO_STARS, true}}) {
    SCOPED_TRACE(c.hold);
    MyUtils::SeedRandom(3);
    // Each hold gets its own game, so that the counters and screens left by one match cannot
    // affect the other.
    MatchGame fresh;
    fresh.Start();
    PopupPvP* match = fresh.OpenMatch();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(fresh.UntilRaceStarts());
    ASSERT_TRUE(fresh.PlayLevel(c.hold));
    testing_support::GameHarness& g = fresh.game;
    if (c.passes) {
      // After a pass the next level's race starts by itself, with the same popup still in use.
      ASSERT_TRUE(fresh.UntilRaceStarts());
      EXPECT_EQ(match->count, 1);
      EXPECT_EQ(UserData::Instance().pvpLost, 0);
      continue;
    }
    g.Frames(2);
    EXPECT_TRUE(g.IsShown(Brimble::POPUP_FAILED));
    EXPECT_EQ(UserData::Instance().pvpLost, 0) << "counted when the failure screen hands back";
    // The failure screen hands back to a new match screen.
    ASSERT_TRUE(g.FramesUntil([&] { return fresh.Match() && fresh.Match() != match; }, 60 * 3));
    // The popup held in match has been replaced by now, so from here on the new one is fetched
    // again and the old pointer is not used.
    g.Frames(2);
    EXPECT_EQ(UserData::Instance().pvpLost, 1);
    auto* after = fresh.Match();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->pvpAnimator->IsInState(PopupPvP::ANIM_PVP_FAIL));
    ASSERT_NE(after->enemy(), nullptr);
    // For a player with fewer than 100 wins a bot is drawn with 0, so the 1 is the win just
    // credited to it.
    EXPECT_EQ(after->enemy()->pvpWon, 1) << "a newly generated bot holds the win";
    // The bot's win must also reach the leaderboard, where it is stored under the bot's id.
    const LBPvPItemInfo* stored = LBPvPListInfo::Instance().GetUser(after->enemy()->id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->pvpWon, 1);
  }
}

TEST_F(MatchTest, TheBotFinishingFirstLosesTheMatch) {
  PopupPvP* match = Race();
  ASSERT_NE(match, nullptr);
  EnemyScreen* bot = match->enemyScreen.Get();
  // The player never pours; the bot's five levels take about 16 s each.
  ASSERT_TRUE(game.FramesUntil([&] { return UserData::Instance().pvpLost == 1; }, 60 * 100));
  // count is zero-based, so the fifth level is NUM_LEVEL - 1. Five levels of about 16 s take some
  // 80 s, which fits into the 100 s allowed above.
  EXPECT_EQ(bot->count, PopupPvP::NUM_LEVEL - 1) << "lost on the bot's last result";
  // The loss is counted before the result is on show; this leaves time for the animator to reach
  // its final state.
  game.Seconds(1.5f);
  EXPECT_TRUE(match->pvpAnimator->IsInState(PopupPvP::ANIM_PVP_FAIL));
  EXPECT_TRUE(Shown(*match, "Match/Result/Banner/Lose"));
  EXPECT_FALSE(Shown(*match, "Match/Result/Banner/Win"));
  EXPECT_EQ(match->enemy()->pvpWon, 1);
  EXPECT_EQ(UserData::Instance().pvpWon, 0);
}

TEST_F(MatchTest, FiveTwoStarLevelsWinAndALateLossChangesNothing) {
  PopupPvP* match = Race();
  ASSERT_NE(match, nullptr);
  for (int level = 0; level < PopupPvP::NUM_LEVEL; ++level) {
    SCOPED_TRACE(level);
    // Race() has already reached the first start, so this wait matters from the second level on,
    // where the next race has to begin before the player can pour.
    ASSERT_TRUE(run.UntilRaceStarts());
    ASSERT_TRUE(run.PlayLevel(match_fixture::HOLD_TWO_STARS));
  }
  ASSERT_TRUE(game.FramesUntil([] { return UserData::Instance().pvpWon == 1; }, 60 * 6));
  game.Seconds(1.5f);
  EXPECT_TRUE(Shown(*match, "Match/Result/Banner/Win"));
  // The bot's crown would come now: it counts nothing and leaves the win shown.
  match->ShowLose();
  game.Seconds(1);
  EXPECT_EQ(UserData::Instance().pvpLost, 0);
  EXPECT_TRUE(match->pvpAnimator->IsInState(PopupPvP::ANIM_PVP_WIN));
  EXPECT_TRUE(Shown(*match, "Match/Result/Banner/Win"));
  // The win goes to two places, the user record checked above and the player's own leaderboard
  // entry checked here.
  const LBPvPItemInfo* me = LBPvPListInfo::Instance().GetUser(UserData::Instance().UserID());
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->pvpWon, 1);
}

// Ranked 7th before a win and 5th after: the ranking-up screen shows both
// ranks and the entry now 6th; a player not listed before sees none.
TEST(MatchRanking, AWinThatClimbsShowsTheRankingUpScreen) {
  for (const bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "listed 7th" : "not listed");
    MyUtils::SeedRandom(3);
    MatchGame run;
    UserData& user = UserData::Instance();
    user.pvpWon = 10;
    LBPvPListInfo& board = LBPvPListInfo::Instance();
    // Four entries with 20 wins hold ranks 1 to 4, Eve with 11-5 is 5th, Fox with 11-6 is 6th and
    // the player with 10-0 is 7th. A win makes the player 11-0, level with Eve and Fox on wins but
    // with fewer losses, so the player takes rank 5 and Eve drops to 6.
    for (const char* name : {"Ann", "Ben", "Cat", "Dan"}) board.UpdateUser(name, name, "", name, 20, 0);
    board.UpdateUser("Eve", "Eve", "", "Eve", 11, 5);
    board.UpdateUser("Fox", "Fox", "", "Fox", 11, 6);
    board.UpdateUser(user.UserName(), user.UserDisplayName(), "", user.UserID(), 10, 0);
    run.Start();
    // The list's import lists the player; a player it lost is unlisted.
    if (!listed) std::erase_if(board.listItemInfo, [&](const auto& item) { return item->id == user.UserID(); });
    // Indexes count from 0, so index 6 is the rank shown as 7 further down; -1 means that the id
    // is not in the list.
    ASSERT_EQ(board.GetUserIndex(user.UserID()), listed ? 6 : -1);
    PopupPvP* match = run.OpenMatch();
    ASSERT_NE(match, nullptr);
    for (int level = 0; level < PopupPvP::NUM_LEVEL; ++level) {
      ASSERT_TRUE(run.UntilRaceStarts());
      ASSERT_TRUE(run.PlayLevel(match_fixture::HOLD_TWO_STARS));
    }
    testing_support::GameHarness& g = run.game;
    ASSERT_TRUE(g.FramesUntil([&] { return user.pvpWon == 11; }, 60 * 6));
    // The result is kept rather than asserted, because for the unlisted player the wait is meant
    // to run its full four seconds without the screen appearing.
    const bool shown = g.FramesUntil([&] { return g.IsShown(Brimble::POPUP_RANKING_UP); }, 60 * 4);
    EXPECT_EQ(shown, listed);
    if (!listed) continue;
    auto* ranking = dynamic_cast<PopupRankingUp*>(g.Screen(Brimble::POPUP_RANKING_UP));
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->rankDown->text(), "7");
    EXPECT_EQ(ranking->rankUp->text(), "5");
    // The name shown is that of the entry now directly below the player.
    EXPECT_EQ(ranking->enemyDisplayName->text(), "Eve");
    EXPECT_TRUE(g.IsShown(Brimble::POPUP_PVP)) << "shown over the match";
  }
}

// The back key leaves quietly while searching; once the opponent is found it
// is a loss.
TEST(MatchBackKey, CountsALossOnlyOnceTheOpponentIsFound) {
  struct Case {
    const char* when;
    float after;  // seconds from the button; -1 found, -2 started
    bool counts;
    bool pause = false;  // the application is paused instead
  };
  for (const Case c : {Case{"searching", 2, false}, Case{"found", -1, true}, Case{"started", -2, true},
                       Case{"paused while started", -2, true, true}}) {
    SCOPED_TRACE(c.when);
    MyUtils::SeedRandom(3);
    MatchGame fresh;
    fresh.Start();
    testing_support::GameHarness& g = fresh.game;
    PopupPvP* match = fresh.OpenMatch();
    ASSERT_NE(match, nullptr);
    // Positive values are real waiting times; the negative ones select a stage to wait for, so
    // they must be told apart before Seconds is called.
    if (c.after > 0) {
      g.Seconds(c.after);
    } else if (c.after == -1) {
      ASSERT_TRUE(g.FramesUntil([&] { return match->pvpAnimator->IsInState(PopupPvP::ANIM_PVP_FOUND); }, 60 * 8));
    } else {
      ASSERT_TRUE(fresh.UntilRaceStarts());
    }
    if (c.pause) {
      // Pausing the application once the race has started has to count exactly like leaving with
      // the back key.
      g.world().SendApplicationPause(true);
    } else {
      g.BackKey();
    }
    g.Frames(2);
    EXPECT_EQ(UserData::Instance().pvpLost, c.counts ? 1 : 0);
    // Leaving during the search goes back to the main menu, while a counted loss stays on the
    // match screen and shows the failure there.
    EXPECT_EQ(g.IsShown(Brimble::POPUP_MAIN_MENU), !c.counts);
    if (c.counts) {
      EXPECT_TRUE(match->pvpAnimator->IsInState(PopupPvP::ANIM_PVP_FAIL));
      // Long enough for a race start still pending to come due, which must not add a second loss.
      g.Seconds(10);
      EXPECT_EQ(UserData::Instance().pvpLost, 1) << "nothing of the left match runs on";
    }
  }
}

TEST_F(MatchTest, WithoutAConnectionTheMatchWarnsAtOnceAndOffersTheWayBackAfterSixSeconds) {
  PopupPvP* match = run.OpenMatch();
  ASSERT_NE(match, nullptr);
  // The connection is cut only after the match has opened, so the loss is noticed by a running
  // search.
  run.time.online = false;
  ASSERT_TRUE(game.FramesUntil([&] { return Shown(*match, "Match/LostConnection"); }, 60 * 6));
  // There are two stages: the match's own sign comes first, and the controller's popup must stay
  // hidden until more than NO_CONNECTION_NOTICE_AFTER has passed since lastHasInternet.
  EXPECT_FALSE(game.controller().popupNoInternet->gameObject()->activeSelf());
  ASSERT_TRUE(game.FramesUntil([&] { return game.controller().popupNoInternet->gameObject()->activeSelf(); }, 60 * 12));
  EXPECT_GT(engine::Time::realtimeSinceStartup() - match->lastHasInternet, PopupPvP::NO_CONNECTION_NOTICE_AFTER);
}

// After a match the rematch button asks the bot, which answers within three
// to six seconds: ready (a new race on new levels against it) or gone (the
// button then searches a new opponent). Both answers come up among a few
// matches.
TEST(MatchRematch, TheBotAcceptsOrLeavesAndTheButtonFollows) {
  int accepted = 0, left = 0;
  // The bot's answer depends on the random draws, so several fixed seeds are tried. The two totals
  // at the end require both answers to occur; a change in the order of draws may call for other
  // seeds.
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    MyUtils::SeedRandom(seed);
    MatchGame run;
    run.Start();
    testing_support::GameHarness& g = run.game;
    PopupPvP* match = run.OpenMatch();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(run.UntilRaceStarts());
    g.BackKey();  // a loss, and the match is over
    g.Seconds(1.5f);
    // Kept as a copy of the text, so that it can still be compared after the rematch has begun.
    const std::string firstBot = match->enemy()->id;
    ASSERT_TRUE(g.Tap("Game/Canvas/Popups/Popup PvP/Match/Result/Rematch"));
    // The player is marked ready as soon as the button is tapped, while the bot's answer is still
    // to come.
    EXPECT_TRUE(match->player->GetReady());
    engine::Animator* button = match->buttonRematch.Get();
    // Waits for whichever answer comes first; eight seconds leave room beyond the bot's longest
    // delay of six.
    ASSERT_TRUE(g.FramesUntil(
        [&] {
          return match->pvpAnimator->IsInState(PopupPvP::ANIM_PVP_START) ||
                 button->IsInState(PopupPvP::ANIM_BTN_REMATCH_FIND);
        },
        60 * 8));
    if (match->pvpAnimator->IsInState(PopupPvP::ANIM_PVP_START)) {
      ++accepted;
      EXPECT_EQ(match->enemy()->id, firstBot) << "the same bot";
      // An accepted rematch starts from a clean state: the level index is back at 0 and the ready
      // mark is cleared, so a later rematch has to be asked for again.
      EXPECT_EQ(match->count, 0);
      EXPECT_FALSE(match->player->GetReady());
      continue;
    }
    ++left;
    EXPECT_FALSE(match->enemy_->GetReady());
    EXPECT_TRUE(match->enemyLostConnection->activeInHierarchy());
    // The same button has a second meaning now: with the bot gone, a tap starts a search instead
    // of asking for a rematch.
    ASSERT_TRUE(g.Tap("Game/Canvas/Popups/Popup PvP/Match/Result/Rematch"));
    EXPECT_TRUE(match->IsSearching()) << "a new search";
    g.Frames(1);
    // The dots replace the departed bot's name until another opponent is found.
    EXPECT_EQ(match->enemy_->userName->text(), "......");
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(left, 0);
}
