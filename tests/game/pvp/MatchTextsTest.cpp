// Every caption of the match screen comes from the language table and fits
// its box, in every language, the hidden ones (result, rematch, notes) too.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/content/CDynamicText.h"
#include "game/helpers/Numbers.h"
#include "game/pvp/PopupPvP.h"
#include "testing/game/MatchFixture.h"
#include "testing/game/Words.h"

using testing_support::DeviceLanguage;
using testing_support::LanguageColumns;
using testing_support::WhyNotFitting;

namespace {

// Measures the match screen's captions against their boxes, once for each language column. Each
// round sets the device language before building a new game, checks the search text while it is on
// show, and then switches on the whole Match tree so that hidden captions can be measured too.
void ShowEverything(engine::GameObject& object) {
  object.SetActive(true);
  for (engine::GameObject* child : object.children()) ShowEverything(*child);
}

}  // namespace

TEST(MatchTexts, FitTheirBoxesInEveryLanguage) {
  for (const std::string& column : LanguageColumns()) {
    SCOPED_TRACE(column);
    DeviceLanguage language(column);
    MyUtils::SeedRandom(3);
    match_fixture::MatchGame run;
    run.Start();
    PopupPvP* match = run.OpenMatch();
    ASSERT_NE(match, nullptr);
    run.game.Seconds(1);
    const engine::Text* searching = match->searchingEnemyText.Get();
    ASSERT_NE(searching, nullptr);
    EXPECT_EQ(WhyNotFitting(*searching), "") << searching->text();

    engine::GameObject* screen = match->gameObject()->Find("Match");
    ASSERT_NE(screen, nullptr);
    ShowEverything(*screen);
    run.game.Frames(1);
    int captions = 0;
    for (CDynamicText* caption : screen->GetComponentsInChildren<CDynamicText>(true)) {
      engine::Text* label = caption->caption.Get();
      ASSERT_NE(label, nullptr);
      // A label that still shows its key was given no text from the table.
      EXPECT_NE(label->text(), caption->key) << "the text table has " << caption->key;
      EXPECT_EQ(WhyNotFitting(*label), "") << caption->key << ": " << label->text();
      ++captions;
    }
    // Without a minimum count, a search that found no captions would pass with nothing measured.
    EXPECT_GE(captions, 12);
  }
}
