// The level grid played headless: what each cell shows for the player's
// progress, where the grid scrolls itself, which taps start a level, where
// the gift marks sparkle, and that its pictures stay decoded between the
// screens that show them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

#include "ResultFixture.h"
#include "SelectionFixture.h"
#include "engine/anim/Animator.h"
#include "engine/io/Resources.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/content/LevelAsset.h"
#include "game/gameplay/PopupIngame.h"
#include "game/progress/LevelItem.h"
#include "game/progress/PopupLevel.h"
#include "game/progress/PopupResult.h"

using testing_support::GameHarness;
namespace fixture = selection_fixture;

namespace {

constexpr int LONG = 2;  // 40 levels

// Every test gets its own harness with the content started. The helpers look the screen and its
// cells up again at each call, so they stay usable after the grid has been closed and reopened,
// when pointers taken earlier would be stale.
struct LevelGrid : ::testing::Test {
  void SetUp() override {
    // The remembered scroll position is static and outlives the harness; without this reset a grid
    // would start scrolling from wherever the test before had left it.
    PopupLevel::oldScrollPercent = 0;
    fixture::Start(game);
  }

  // Null for a level without a cell, such as level 17 of a category with 16 levels.
  LevelItem* Cell(int level) {
    engine::GameObject* cell = fixture::Find(game, fixture::Cell(level));
    return cell ? cell->GetComponent<LevelItem>() : nullptr;
  }
  // Null while the grid is not up; ScrollPercent() reads through it without a check, so call that
  // with the grid open.
  PopupLevel* Screen() { return dynamic_cast<PopupLevel*>(game.Screen(Brimble::POPUP_LEVEL)); }
  // 0 at the top, as the grid remembers it.
  float ScrollPercent() { return 1 - Screen()->scrollRect->verticalNormalizedPosition(); }
  int StarsShown(LevelItem& cell) {
    int shown = 0;
    for (const auto& star : cell.listStar) shown += star->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  }

  // The files read while `action` runs.
  template <class Action>
  std::uint64_t FilesReadDuring(Action&& action) {
    // The counter keeps running, so the difference is what counts. It covers whatever files the
    // action loads, not pictures alone, which makes an expected 0 a strict demand.
    const std::uint64_t before = engine::Resources::FileLoads();
    action();
    return engine::Resources::FileLoads() - before;
  }

  GameHarness game;
};

TEST_F(LevelGrid, PassedLevelsShowTheirPicturesTheNextIsHighlightedAndLaterOnesAreLocked) {
  UserData& user = UserData::Instance();
  user.UpdateLevelInfo(1, 1, 3, true);
  user.UpdateLevelInfo(1, 2, 2, false);
  user.UpdateLevelInfo(1, 3, 1, false);
  user.UpdateLevelInfo(1, 4, 3, false);
  fixture::ShowLevels(game, 1);

  // The same star counts as recorded above, by level; the picture of a passed level depends on
  // them.
  const int stars[] = {3, 2, 1, 3};
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    LevelItem* cell = Cell(level);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->type, LevelItem::BG_PASSED);
    // Compares the objects, not their contents: loading the same picture again must hand back the
    // sprite the cell already holds.
    EXPECT_EQ(cell->fullItem->sprite(), LevelAsset(1, level).LoadFull(stars[level - 1]));
    EXPECT_EQ(cell->fullItem->color().a, 1.0f);
    EXPECT_TRUE(cell->shadow->activeSelf());
    EXPECT_FALSE(cell->fullItemEffects->activeSelf());
    EXPECT_EQ(StarsShown(*cell), stars[level - 1]);
    EXPECT_EQ(cell->crown->activeSelf(), level == 1);
  }

  // Four levels are passed, so the fifth is the one to play: it shows its outline faded, where the
  // locked cells after it show the lock icon.
  LevelItem* next = Cell(5);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->type, LevelItem::BG_HIGHLIGHT);
  EXPECT_EQ(next->fullItem->sprite(), LevelAsset(1, 5).LoadOutline());
  EXPECT_FLOAT_EQ(next->fullItem->color().a, LevelItem::UNPLAYED_ALPHA);
  EXPECT_TRUE(next->animator->IsInState(LevelItem::STATE_HIGHLIGHT));
  EXPECT_TRUE(next->fullItemEffects->activeSelf());
  EXPECT_FALSE(next->shadow->activeSelf());
  EXPECT_EQ(StarsShown(*next), 0);

  for (int level = 6; level <= 16; ++level) {
    SCOPED_TRACE(level);
    LevelItem* cell = Cell(level);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->type, LevelItem::BG_NEXT);
    EXPECT_EQ(cell->fullItem->sprite(), cell->lockIcon);
    EXPECT_FLOAT_EQ(cell->fullItem->color().a, LevelItem::UNPLAYED_ALPHA);
    EXPECT_FALSE(cell->fullItemEffects->activeSelf());
  }
  EXPECT_EQ(Cell(17), nullptr);
  // Every level shown has its record, so the category's sums run without gaps.
  EXPECT_EQ(user.GetCategoryInfo(1)->GetTotalStars(), 9);
  // A star value of -1 marks a level that has a record but was not played. Such levels must stay
  // out of the sum: 3 + 2 + 1 + 3 is 9, while adding the twelve unplayed ones as -1 would give -3.
  EXPECT_EQ(user.GetCategoryInfo(1)->GetLevelInfo(16).star, -1);
}

TEST_F(LevelGrid, AGiftStillToWinIsMarkedAndAWonGiftIsNot) {
  UserData& user = UserData::Instance();
  user.UpdateLevelInfo(1, 1, 3, false);
  user.UpdateLevelInfo(1, 2, 3, false);
  user.UpdateLevelInfo(1, 3, 3, false);  // a gift level, won with three stars
  user.UpdateLevelInfo(1, 4, 2, false);
  fixture::ShowLevels(game, 1);
  EXPECT_FALSE(Cell(3)->gift->activeSelf());
  // Level 6 is still locked here, two places beyond the next level, and carries its mark all the
  // same.
  EXPECT_TRUE(Cell(6)->gift->activeSelf()) << "a gift level not played yet";
  // Two stars on a level without a gift: missing the third star does not bring up a mark by
  // itself.
  EXPECT_FALSE(Cell(4)->gift->activeSelf()) << "no gift on that level";
  EXPECT_FALSE(Cell(2)->gift->activeSelf());
}

TEST_F(LevelGrid, AGiftSparklesOnlyWhileItsWholeCellIsInsideTheViewport) {
  // The stars are earned in category 1, so that nothing in the long category is passed and its
  // grid has no reason to leave the top.
  fixture::Pass(1, 4, 3);  // twelve stars open the long category
  fixture::ShowLevels(game, LONG);
  // Levels 3, 6, 19, 22, 35 and 38 hold gifts; the grid rests at its top.
  EXPECT_TRUE(Cell(3)->effectGift->activeSelf());
  // With four columns level 38 lies in the tenth and last row, out of view from the top: it has
  // its mark but no sparkle.
  EXPECT_TRUE(Cell(38)->gift->activeSelf());
  EXPECT_FALSE(Cell(38)->effectGift->activeSelf());
  // The scroll rect counts from the bottom, so 0 shows the last row and hides the first. The
  // frames after it let the cells notice the move.
  Screen()->scrollRect->SetVerticalNormalizedPosition(0);
  game.Frames(2);
  EXPECT_FALSE(Cell(3)->effectGift->activeSelf());
  EXPECT_TRUE(Cell(3)->gift->activeSelf()) << "the mark itself stays";
  EXPECT_TRUE(Cell(38)->effectGift->activeSelf());
}

TEST(LevelGridScroll, StopsOneRowAboveTheNextLevelsRow) {
  struct Case {
    int highlighted, levels, columns;
    float percent;
  };
  // Positions count from 0. Position 12 in four columns is in row 3, the row above is 2, and 2 of
  // 10 rows gives 0.2; 13 shares that row. Position 39 is in row 9 and gives 8 / 10. Position 7 is
  // in row 1, so the row above is the first and the result 0; in row 0 there is none above, and
  // the result stays 0 instead of going negative.
  for (Case c : {Case{12, 40, 4, 0.2f}, Case{13, 40, 4, 0.2f}, Case{7, 40, 4, 0}, Case{0, 40, 4, 0},
                 Case{39, 40, 4, 0.8f}, Case{2, 3, 4, 0}}) {
    EXPECT_FLOAT_EQ(PopupLevel::ScrollPercentFor(c.highlighted, c.levels, c.columns), c.percent)
        << c.highlighted << " of " << c.levels << " in " << c.columns << " columns";
  }
}

TEST_F(LevelGrid, ScrollsItselfToTheRowAboveTheNextLevel) {
  fixture::Pass(1, 4, 3);
  fixture::Pass(LONG, 12, 1);  // level 13 is next: position 12, the fourth row of ten
  UserData::Instance().currentCategory = LONG;
  // Shown through the controller and stepped by one frame, to see the grid before its own
  // scrolling has got far.
  game.controller().ShowPopup(Brimble::POPUP_LEVEL);
  game.Frames(1);
  // The expected 0.2 holds for four columns; another count would put position 12 in a different
  // row, so the layout is checked first.
  EXPECT_EQ(Screen()->grid()->ColumnCount(40), 4);
  EXPECT_LT(ScrollPercent(), 0.1f) << "starts from the top";
  game.Seconds(PopupLevel::AUTO_SCROLL_DURATION);
  EXPECT_NEAR(ScrollPercent(), 0.2f, 1e-3f);
}

TEST_F(LevelGrid, AGridWithEveryLevelPassedDoesNotScroll) {
  fixture::Pass(1, 16, 2);
  // Set away from the top on purpose: with no level left to play the grid must end at 0, and one
  // that kept the remembered position would read 0.5.
  PopupLevel::oldScrollPercent = 0.5f;
  fixture::ShowLevels(game, 1);
  for (int level = 1; level <= 16; ++level) EXPECT_EQ(Cell(level)->type, LevelItem::BG_PASSED);
  EXPECT_NEAR(ScrollPercent(), 0, 1e-3f);
}

TEST_F(LevelGrid, ShownAgainItScrollsOnFromWhereItWasLeft) {
  fixture::Pass(1, 4, 3);
  fixture::Pass(LONG, 12, 1);
  fixture::ShowLevels(game, LONG);
  // The two scales run in opposite directions: the scroll rect has 1 at the top, the remembered
  // percent has 0 there.
  Screen()->scrollRect->SetVerticalNormalizedPosition(1 - 0.6f);
  game.Frames(1);
  ASSERT_TRUE(game.Tap(std::string(fixture::LEVELS) + "/Header/Back"));
  // Leaving by the Back button is what stores the position, for the next grid to start from.
  EXPECT_NEAR(PopupLevel::oldScrollPercent, 0.6f, 1e-3f);
  game.Seconds(0.5f);
  ASSERT_NE(game.Screen(Brimble::POPUP_CATEGORIES), nullptr);

  game.controller().ShowPopup(Brimble::POPUP_LEVEL);
  game.Frames(1);
  EXPECT_NEAR(ScrollPercent(), 0.6f, 0.02f);
  // With the frame before it this makes 15 frames. The way from 0.6 to 0.2 takes half a second, so
  // half of it is done: 0.4. At an even pace one frame moves about 0.013, which the tolerance of
  // 0.02 covers.
  game.Frames(14);  // a quarter second: halfway
  EXPECT_NEAR(ScrollPercent(), 0.4f, 0.02f);
  // Longer than the rest of the scroll needs, so this also shows that it stops at its target and
  // does not run past it.
  game.Seconds(0.5f);
  EXPECT_NEAR(ScrollPercent(), 0.2f, 1e-3f);
}

TEST(LevelTap, ATapOnAPlayableLevelStartsItAndOnALockedOneDoesNothing) {
  struct Case {
    int level;
    bool starts;
  };
  // With four levels passed, 2 is a replay, 5 the next level, 6 the first locked one and 16 the
  // last.
  for (Case c : {Case{2, true}, Case{5, true}, Case{6, false}, Case{16, false}}) {
    SCOPED_TRACE(c.level);
    GameHarness fresh;
    fixture::Start(fresh);
    UserData& user = UserData::Instance();
    fixture::Pass(1, 4, 3);
    // No case taps level 1, so finding 1 afterwards means that the tap changed nothing.
    user.currentLevel = 1;
    fixture::ShowLevels(fresh, 1);
    ASSERT_TRUE(fresh.Tap(fixture::Cell(c.level) + "/Background"));
    fresh.Frames(1);
    EXPECT_EQ(user.currentLevel, c.starts ? c.level : 1);
    PopupBase* session = fresh.Screen(Brimble::POPUP_INGAME);
    EXPECT_EQ(session != nullptr && session->isActiveAndEnabled(), c.starts);
    if (c.starts) {
      ASSERT_NE(fresh.session(), nullptr);
      // The session must have loaded the tapped level, not just have opened.
      EXPECT_EQ(fresh.session()->levelAsset->level, c.level);
    }
  }
}

TEST_F(LevelGrid, TheTitleIsTheCategoryNameBrokenAfterItsColon) {
  fixture::ShowLevels(game, 1);
  std::string name = CLangManager::Instance().GetText("TXT_CATEGORY_1");
  // The check on the title needs a name with a colon and a space in it; a text table without one
  // fails here with the name printed.
  const size_t colon = name.find(": ");
  ASSERT_NE(colon, std::string::npos) << name;
  // The colon stays on the first line and the space after it is dropped: "A: B" becomes "A:" above
  // "B".
  EXPECT_EQ(Screen()->levelTitle->text(), name.substr(0, colon + 1) + "\n" + name.substr(colon + 2));
}

TEST_F(LevelGrid, BackAndTheBackKeyReturnToTheCategories) {
  fixture::ShowLevels(game, 1);
  ASSERT_TRUE(game.Tap(std::string(fixture::LEVELS) + "/Header/Back"));
  game.Seconds(0.5f);
  EXPECT_EQ(game.Screen(Brimble::POPUP_LEVEL), nullptr);
  ASSERT_NE(game.Screen(Brimble::POPUP_CATEGORIES), nullptr);

  fixture::ShowLevels(game, 1);
  game.BackKey();
  game.Seconds(0.5f);
  EXPECT_EQ(game.Screen(Brimble::POPUP_LEVEL), nullptr);
  EXPECT_TRUE(game.Screen(Brimble::POPUP_CATEGORIES)->isActiveAndEnabled());
}

TEST_F(LevelGrid, AGridOpenedTwiceDecodesEachPictureOnce) {
  // Gives every level one to three stars in turn: 2 for level 1, 3 for level 2, 1 for level 3. The
  // pictures are therefore not all of one star count.
  for (int level = 1; level <= fixture::PICTURES; ++level)
    UserData::Instance().UpdateLevelInfo(1, level, 1 + level % 3, false);
  const std::uint64_t firstOpening = FilesReadDuring([&] { fixture::ShowLevels(game, 1); });
  // Plain pointers, kept to compare identity and never followed, so the set does not hold the
  // textures in memory itself.
  std::set<const engine::Texture*> pictures;
  for (int level = 1; level <= fixture::PICTURES; ++level)
    pictures.insert(Cell(level)->fullItem->sprite()->texture().get());
  ASSERT_EQ(pictures.size(), static_cast<std::size_t>(fixture::PICTURES))
      << "every passed level shows a picture of its own";
  // At least, not exactly: opening the screen may read other files too.
  EXPECT_GE(firstOpening, pictures.size()) << "the first opening decodes them";

  fixture::ShowCategories(game);
  // Were the old grid still there, its cells would hold the pictures and the second opening would
  // prove nothing.
  ASSERT_EQ(game.Screen(Brimble::POPUP_LEVEL), nullptr) << "the grid is gone between its openings";
  EXPECT_EQ(FilesReadDuring([&] { fixture::ShowLevels(game, 1); }), 0u) << "the second opening decodes nothing";
  for (int level = 1; level <= fixture::PICTURES; ++level) {
    EXPECT_TRUE(pictures.contains(Cell(level)->fullItem->sprite()->texture().get())) << "level " << level;
  }
}

TEST_F(LevelGrid, ALevelPlayedFromTheGridSharesItsPictureWithTheResultAndTheGridAfter) {
  fixture::Pass(1, fixture::PICTURES, 3);
  fixture::ShowLevels(game, 1);
  // A weak pointer, so that the test does not keep the picture alive: if it has not expired later,
  // the game itself held on to it.
  const std::weak_ptr<engine::Sprite> inTheGrid = Cell(2)->fullItem->sprite();
  ASSERT_TRUE(game.Tap(fixture::Cell(2) + "/Background"));
  game.Seconds(0.5f);
  // Three stars again, as recorded above; another result could call for another picture of the
  // level, and the comparison would fail.
  game.Hold(result_fixture::THREE_STAR_HOLD);
  ASSERT_TRUE(result_fixture::WaitForScreen(game, Brimble::POPUP_VICTORY));
  PopupResult* result = result_fixture::TapToResult(game);
  ASSERT_NE(result, nullptr);
  ASSERT_FALSE(inTheGrid.expired());
  EXPECT_EQ(result->fullImage->sprite(), inTheGrid.lock()) << "the result shows the picture the grid decoded";

  EXPECT_EQ(FilesReadDuring([&] {
              game.BackKey();
              game.Seconds(1);
            }),
            0u)
      << "back on the grid, every picture is still decoded";
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_LEVEL));
  // This is a cell of the grid as shown after the result, and it must have got the very same
  // sprite.
  EXPECT_EQ(Cell(2)->fullItem->sprite(), inTheGrid.lock());
}

TEST_F(LevelGrid, TheCategoriesScreenDecodesWhatTheLastPlayedGridWillShowBeforeItOpens) {
  fixture::Pass(1, 12, 2);
  // The categories screen prepares the grid of the current category, so this has to be set before
  // it is shown.
  UserData::Instance().currentCategory = 1;
  fixture::ShowCategories(game);
  // Loading a picture that is not in memory would read its file, so asking for each one here and
  // counting 0 reads shows that they were there already.
  EXPECT_EQ(FilesReadDuring([] {
              for (int level = 1; level <= 12; ++level) LevelAsset(1, level).LoadFull(2);
              LevelAsset(1, 13).LoadOutline();
            }),
            0u)
      << "the passed levels' pictures and the next level's outline are decoded already";
  // The single read also proves that the count above works: a picture that was not prepared does
  // show up in it.
  EXPECT_EQ(FilesReadDuring([] { LevelAsset(1, 14).LoadOutline(); }), 1u) << "a locked level's outline is not";
}

}  // namespace
