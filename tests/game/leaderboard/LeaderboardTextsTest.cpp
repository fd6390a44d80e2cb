// Every caption of the leaderboard and ranking-up screens comes from the
// language table and fits its box, in every language.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/content/CDynamicText.h"
#include "game/content/CLangManager.h"
#include "game/leaderboard/PopupPvPLeaderBoard.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupBase.h"
#include "testing/game/GameHarness.h"
#include "testing/game/LeaderboardFixture.h"
#include "testing/game/TextFit.h"

using testing_support::DeviceLanguage;
using testing_support::GameHarness;
using testing_support::LanguageColumns;
using testing_support::WhyNotFitting;

namespace {

// The screen's captions: its language-table labels and the title.
void ExpectCaptionsFit(PopupBase& screen) {
  // Counted so that a screen on which no caption is found fails instead of passing with nothing
  // checked.
  int captions = 0;
  for (CDynamicText* caption : screen.gameObject()->GetComponentsInChildren<CDynamicText>(true)) {
    engine::Text* label = caption->caption.Get();
    ASSERT_NE(label, nullptr);
    // A label that still reads as its own key is taken as a missing table entry.
    EXPECT_NE(label->text(), caption->key) << "the text table has " << caption->key;
    EXPECT_EQ(WhyNotFitting(*label), "") << caption->key << ": " << label->text();
    ++captions;
  }
  EXPECT_GT(captions, 0);
}

TEST(LeaderboardTexts, FitTheirBoxesInEveryLanguage) {
  for (const std::string& column : LanguageColumns()) {
    SCOPED_TRACE(column);
    // Set before the game is built, so the whole start runs in this language; both are made anew
    // for each column.
    DeviceLanguage language(column);
    GameHarness game;
    // Without a first win the menu's PvP button opens nothing, and there would be no board to
    // measure.
    leaderboard_fixture::FinishFirstLevel();
    game.Start();
    PopupPvPLeaderBoard* board = leaderboard_fixture::OpenLeaderboard(game);
    ASSERT_NE(board, nullptr);
    game.Frames(1);
    ExpectCaptionsFit(*board);
    const engine::Text* title = board->numUsers.Get();
    ASSERT_NE(title, nullptr);
    std::string expected = CLangManager::Instance().GetText("TXT_PVP_TOP_N");
    // Replaces the three characters of {n}. A translation without the placeholder makes replace
    // throw, which fails the test.
    expected.replace(expected.find("{n}"), 3, "100");
    EXPECT_EQ(title->text(), expected);
    EXPECT_EQ(WhyNotFitting(*title), "") << title->text();

    PopupBase* rankingUp = game.controller().GetPopup(Brimble::POPUP_RANKING_UP, true);
    ASSERT_NE(rankingUp, nullptr);
    rankingUp->Show(true);
    // By 2.5 s the new rank has made its entrance, and the screen has not yet given way to the
    // match screen, so the captions are measured while it is showing.
    game.Seconds(2.5f);
    ExpectCaptionsFit(*rankingUp);
  }
}

}  // namespace
