/*
 * Plays levels of the pour fixture to the result screen and checks what follows: the coin flight
 * and its payment, captions and animator states, star sounds, the background, the Next button and
 * the translated level line. Each case starts a fresh GameHarness as the day's second session,
 * then goes through PlayToVictory and TapToResult, with the hold time deciding the stars. Rewards
 * and language are set before the level is played. Timings count from the tap, whose own frame is
 * the first one of the result.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "game/progress/PopupVictory.h"
#include "game/shell/CaroLoop.h"
#include "testing/game/Words.h"

using testing_support::DeviceLanguage;
using testing_support::GameHarness;
using testing_support::WhyNotFitting;
using namespace result_fixture;

namespace {

// The reward string has one amount per star count, starting at zero stars. In "0_0_35_0_0" the 35
// belongs to two stars, which the 4.9 s hold earns; the 2.5 s hold earns one star and picks the 5
// of "0_5_0_0_0".
struct CoinFlightCase {
  const char* name;
  const char* levelCoinReward;
  float hold;
  int bonus;
  // How many coins fly, which is not the amount paid: a bonus of 35 sends 12 coins, a bonus of 5
  // sends 5.
  int coins;
};

class CoinFlight : public ::testing::TestWithParam<CoinFlightCase> {};

// The parameter serves both as the device language and as the column name in the shipped table, so
// it must match a header cell exactly.
class TriviaLanguage : public ::testing::TestWithParam<std::string> {};

// The cell of the shipped language table in the row `key` and the column
// named `language`, its line breaks as the player reads them; empty when absent.
std::string ShippedTriviaCell(const std::string& key, const std::string& language) {
  std::istringstream table(testing_support::ReadFile(testing_support::SourceDir() / "assets/ContentText.tsv"));
  // Splitting with getline drops an empty cell at the end of a line: "a", tab, "b", tab gives two
  // cells. A row can thus be shorter than the header, and the reader below checks the column
  // against each row.
  auto cellsOf = [](const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    return cells;
  };
  std::string line;
  std::getline(table, line);
  const std::vector<std::string> header = cellsOf(line);
  // Ends at header.size() when the language has no column; rows no longer than the header are then
  // skipped and the result is empty.
  std::size_t column = 0;
  while (column < header.size() && header[column] != language) ++column;
  while (std::getline(table, line)) {
    const std::vector<std::string> cells = cellsOf(line);
    if (cells.empty() || cells[0] != key || column >= cells.size()) continue;
    std::string text = cells[column];
    // The table writes a line break as a backslash and an n. Each pass turns one such pair into a
    // real newline, which cannot form a new pair, so the loop ends.
    for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
  }
  return {};
}

// The static string keeps the characters alive for EXPECT_STREQ after the return. The next call
// overwrites them, so two results can't be held side by side. A screen without an Animator gives
// an empty string.
const char* StateOf(const PopupBase& screen) {
  static std::string state;
  const auto* animator = screen.GetComponent<engine::Animator>();
  state = animator ? std::string(animator->GetCurrentState()) : "";
  return state.c_str();
}

}  // namespace

// Level 1 pays its own gift only for three stars, so one and two stars leave
// the level coin reward alone in the counter.
TEST_P(CoinFlight, EveryCoinLeavesAndTheFirstArrivalPaysTheWholeBonus) {
  const CoinFlightCase& flight = GetParam();
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  UserData& user = UserData::Instance();
  user.SetLevel_coin_reward(flight.levelCoinReward);
  // A known start makes the payment readable: a bonus of 30 must leave exactly 130.
  user.totalCoin = 100;
  ASSERT_TRUE(PlayToVictory(game, 1, flight.hold));
  PopupResult* result = TapToResult(game);
  ASSERT_NE(result, nullptr);

  // One counter runs through all three waits, so the limits 300, 600 and 900 are totals since the
  // tap. A flight that stalls runs into its limit and fails the check after the loop instead of
  // hanging.
  int frames = 0;
  while (CoinsInFlight(*result) == 0 && frames++ < 300) game.Frames(1);
  // Read on the first frame with a coin in flight, so the whole flight has to start together;
  // coins launched one by one would fail here.
  EXPECT_EQ(CoinsInFlight(*result), flight.coins);
  EXPECT_EQ(user.totalCoin, 100) << "nothing is paid before a coin arrives";

  while (CoinsInFlight(*result) == flight.coins && frames++ < 600) game.Frames(1);
  EXPECT_EQ(CoinsInFlight(*result), flight.coins - 1) << "one coin arrives first";
  // With a bonus of 30 the total is already 130 while nine of the ten coins are still flying. A
  // payment split over the coins would show less.
  EXPECT_EQ(user.totalCoin, 100 + flight.bonus);

  while (CoinsInFlight(*result) > 0 && frames++ < 900) game.Frames(1);
  EXPECT_EQ(CoinsInFlight(*result), 0) << "the flight ends";
  EXPECT_EQ(user.totalCoin, 100 + flight.bonus) << "later arrivals pay nothing more";
}

INSTANTIATE_TEST_SUITE_P(Bonuses, CoinFlight,
                         ::testing::Values(CoinFlightCase{"Thirty", "0_0_30_0_0", 4.9f, 30, 10},
                                           CoinFlightCase{"ThirtyFive", "0_0_35_0_0", 4.9f, 35, 12},
                                           CoinFlightCase{"Five", "0_5_0_0_0", ONE_STAR_HOLD, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultScreen, ARepeatedFinishWithoutABetterStarFliesNoCoins) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  UserData& user = UserData::Instance();
  // The one-star entry pays 30, so a second payment for the same star would change the total.
  user.SetLevel_coin_reward("0_30_30_30_30");
  ASSERT_TRUE(PlayToVictory(game, 1, ONE_STAR_HOLD));
  ASSERT_NE(TapToResult(game), nullptr);
  // Lets the first flight land before the total is noted; otherwise its late payment would look
  // like one from the second finish.
  game.Seconds(4);
  const int paid = user.totalCoin;
  ASSERT_TRUE(PlayToVictory(game, 1, ONE_STAR_HOLD));
  PopupResult* again = TapToResult(game);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->newStar);
  game.Seconds(3);
  EXPECT_EQ(CoinsInFlight(*again), 0);
  EXPECT_EQ(user.totalCoin, paid);
}

TEST(ResultScreen, ACrownSaysPerfect) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_TRUE(PlayToVictory(game, 1, CROWN_HOLD));
  auto* victory = dynamic_cast<PopupVictory*>(game.Screen(Brimble::POPUP_VICTORY));
  ASSERT_NE(victory, nullptr);
  EXPECT_EQ(victory->labelText->text(), CLangManager::Instance().GetText("TXT_PERFECT"));
  // The crown has a state of its own on both screens, where the star finish below expects a
  // numbered one.
  EXPECT_STREQ(StateOf(*victory), "Popup Victory Perfect");
  PopupResult* result = TapToResult(game);
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(StateOf(*result), "Popup Victory Result Perfect");
}

TEST(ResultScreen, TheVictoryCaptionFollowsTheStars) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_TRUE(PlayToVictory(game, 1, ONE_STAR_HOLD));
  auto* victory = dynamic_cast<PopupVictory*>(game.Screen(Brimble::POPUP_VICTORY));
  ASSERT_NE(victory, nullptr);
  const std::string oneStar = CLangManager::Instance().GetText("TXT_STAR_1");
  // An empty caption would be found in any string, so it is ruled out before the search.
  ASSERT_FALSE(victory->labelText->text().empty());
  // TXT_STAR_1 holds several captions in one text and the screen shows one of them, hence a
  // substring search and not equality.
  EXPECT_NE(oneStar.find(victory->labelText->text()), std::string::npos)
      << "'" << victory->labelText->text() << "' is one of the one-star captions";
  EXPECT_STREQ(StateOf(*victory), "Popup Victory 1");
}

TEST(ResultScreen, StarSoundsStartOnTheirFrames) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_TRUE(PlayToVictory(game, 1, THREE_STAR_HOLD));
  ASSERT_NE(TapToResult(game), nullptr);
  SoundManager& sounds = *SoundManager::instance;
  // Must stay in ascending order of frames, because each wait below is counted from the frame
  // before it.
  const std::pair<std::string, int> starSounds[] = {
      {sounds.soundGet1Star, 50}, {sounds.soundGet2Star, 60}, {sounds.soundGet3Star, 70}};
  int frame = 1;  // the tap's frame
  for (const auto& [clip, startFrame] : starSounds) {
    auto found = sounds.soundDic.find(clip);
    ASSERT_NE(found, sounds.soundDic.end()) << clip;
    engine::AudioSource* source = found->second.Get();
    ASSERT_NE(source, nullptr);
    // Stops one frame short of the start. From frame 1, 50 - 1 - 1 = 48 steps reach frame 49; from
    // 50, 60 - 1 - 50 = 9 steps reach 59. The single step after the check is the one on which the
    // clip must begin.
    game.Frames(startFrame - 1 - frame);
    EXPECT_FALSE(source->isPlaying()) << clip << " on frame " << startFrame - 1;
    game.Frames(1);
    EXPECT_TRUE(source->isPlaying()) << clip << " on frame " << startFrame;
    frame = startFrame;
  }
}

// A three-star pour turns the background pink; the level grid and the menu
// behind the result are out of the game and plain again.
TEST(ResultScreen, LeavingForTheGridTakesTheBackgroundBackToItsBaseLook) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_TRUE(PlayToVictory(game, 1, THREE_STAR_HOLD));
  ASSERT_NE(TapToResult(game), nullptr);
  game.Seconds(1);  // before the level's gift opens over the result
  ASSERT_NE(CaroLoop::instance, nullptr);
  // A copy, because the same image is read again after the back key and has to differ from this
  // colour.
  const engine::Color pink = CaroLoop::instance->caro->color();
  EXPECT_TRUE(CaroLoop::instance->animator->IsInState("BG 04")) << "three stars";
  game.BackKey();
  game.Seconds(1);
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_LEVEL));
  EXPECT_TRUE(CaroLoop::instance->animator->IsInState("BG 01"));
  const engine::Color shown = CaroLoop::instance->caro->color();
  EXPECT_NE(shown, pink);
  EXPECT_NEAR(shown.r, 0.78f, 0.01f);
  EXPECT_NEAR(shown.g, 0.9f, 0.01f);
  EXPECT_NEAR(shown.b, 0.98f, 0.01f);
}

TEST(ResultScreen, NextOnTheLastLevelOfACategoryOpensTheCategories) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  const int last = DataManager::Instance().GetTotalLevel(1);
  // The fixture's category 1 must end at level 2; with more levels, Next would rightly start
  // another one and the checks below would mean nothing.
  ASSERT_EQ(last, 2);
  ASSERT_TRUE(PlayToVictory(game, last, ONE_STAR_HOLD));
  ASSERT_NE(TapToResult(game), nullptr);
  game.Seconds(2);
  // Remembers the finished session, so that a level started by Next would show up as a different
  // one at the end.
  engine::Ref<PopupIngame> finished(game.session());
  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup Victory Result/Buttons/Next"));
  game.Seconds(1);
  EXPECT_EQ(UserData::Instance().currentLevel, last);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_CATEGORIES));
  EXPECT_EQ(game.Screen(Brimble::POPUP_VICTORY_RESULT), nullptr) << "the result screen is gone";
  EXPECT_EQ(engine::Ref<PopupIngame>(game.session()), finished) << "no level was started";
}

TEST(ResultScreen, NextStartsTheFollowingLevel) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_TRUE(PlayToVictory(game, 1, ONE_STAR_HOLD));
  ASSERT_NE(TapToResult(game), nullptr);
  game.Seconds(2);
  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup Victory Result/Buttons/Next"));
  // One frame is enough: the level number has moved from 1 to 2, and the new session is already
  // waiting for the player's touch.
  game.Frames(1);
  EXPECT_EQ(UserData::Instance().currentLevel, 2);
  ASSERT_NE(game.session(), nullptr);
  EXPECT_EQ(game.session()->isDown, PopupIngame::POINTER_WAIT);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_INGAME));
}

// The level tables describe a level in English only; the result screen reads
// the level's line in the player's language, whole inside its box. Level 1 of
// the fixture is the picture with realID 1.
TEST_P(TriviaLanguage, TheResultScreenShowsTheLevelLineInThePlayersLanguage) {
  const std::string expected = ShippedTriviaCell("TXT_TRIVIA_1", GetParam());
  ASSERT_FALSE(expected.empty()) << "the shipped table has the line in " << GetParam();
  // Declared before the game, so the language is in place when the game starts and lasts until the
  // game is gone.
  DeviceLanguage language(GetParam());
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_TRUE(PlayToVictory(game, 1, ONE_STAR_HOLD));
  PopupResult* result = TapToResult(game);
  ASSERT_NE(result, nullptr);
  game.Seconds(2);  // the screen has come in
  engine::Text* trivia = result->descText.Get();
  ASSERT_NE(trivia, nullptr);
  EXPECT_TRUE(trivia->isActiveAndEnabled());
  EXPECT_EQ(trivia->text(), expected);
  // WhyNotFitting gives a reason in words, and an empty string means the text fits. Comparing with
  // "" puts that reason into the failure message.
  EXPECT_EQ(WhyNotFitting(*trivia), "") << trivia->text();
}

INSTANTIATE_TEST_SUITE_P(Languages, TriviaLanguage, ::testing::Values("US", "German", "Russia"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
