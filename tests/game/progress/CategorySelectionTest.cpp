// The categories screen played headless: which categories open when the
// player's stars and crowns reach their price, what a locked row shows, and
// which finger movements on the list open a category.
#include <gtest/gtest.h>

#include <algorithm>

#include "SelectionFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/DataManager.h"
#include "game/progress/CategoryItem.h"
#include "game/progress/PopupCategories.h"
#include "testing/game/ScreenRect.h"

using testing_support::GameHarness;
namespace fixture = selection_fixture;

namespace {

constexpr int CROWNED = 3;  // 12 stars and 3 crowns

// Totals of exactly `stars` stars and `crowns` crowns, earned in category 1.
void EarnTotals(int stars, int crowns) {
  // Fills levels from 1 upwards with up to three stars each, so 11 stars become 3, 3, 3 and 2 on
  // levels 1 to 4. Zero stars record nothing.
  for (int level = 1; stars > 0; ++level) {
    const int earned = std::min(stars, 3);
    // The first levels take the crowns, so `crowns` must not exceed the number of levels the stars
    // fill: 12 stars fill four levels, which leaves room for 3 crowns, while 3 stars could carry
    // just one.
    UserData::Instance().UpdateLevelInfo(1, level, earned, level <= crowns);
    stars -= earned;
  }
}

// Null when the list has no object for the category, so the tests assert on the result before they
// read the row's fields.
CategoryItem* Row(GameHarness& game, int category) {
  engine::GameObject* row = fixture::Find(game, fixture::Row(category));
  return row ? row->GetComponent<CategoryItem>() : nullptr;
}

// googletest builds this fixture anew for every TEST_F, so a harness serves one test. The plain
// TESTs here loop over cases and start a harness for each case themselves.
struct Selection : ::testing::Test {
  void SetUp() override { fixture::Start(game); }
  GameHarness game;
};

struct Totals {
  int stars;
  int crowns;
  bool opens;
};

TEST(CategoryUnlock, OpensOnlyWhenStarsAndCrownsBothReachThePrice) {
  // Category 3 costs 12 stars and 3 crowns: the cases are the exact price, more than enough of
  // both, one crown short, and one star short.
  for (Totals totals : {Totals{12, 3, true}, Totals{15, 4, true}, Totals{12, 2, false}, Totals{11, 3, false}}) {
    SCOPED_TRACE(::testing::Message() << totals.stars << " stars, " << totals.crowns << " crowns");
    // The two cases that stay locked run after two that open the row, so they rely on every case
    // starting without the progress of the one before.
    GameHarness game;
    fixture::Start(game);
    EarnTotals(totals.stars, totals.crowns);
    fixture::ShowCategories(game);
    CategoryItem* row = Row(game, CROWNED);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->info->unlocked, totals.opens);
    EXPECT_EQ(row->unlocked->activeSelf(), totals.opens);
    EXPECT_EQ(row->locked->activeSelf(), !totals.opens);
    // The opened flag was saved with the end of the unlock.
    UserData::ResetInstance();
    // After the reset Instance() can no longer answer from the object the screen changed, so a
    // true flag here was read back from the save.
    EXPECT_EQ(UserData::Instance().GetCategoryInfo(CROWNED)->unlocked, totals.opens);
  }
}

TEST_F(Selection, TheUnlockShowsTheOpenRowOnlyWhenItsAnimationTurnsItOnAndThenSaves) {
  EarnTotals(12, 3);
  // Opened through the controller and stepped by just three frames to catch the row in the middle
  // of its animation; after fixture::ShowCategories the swap to the open row has already happened.
  game.controller().ShowPopup(Brimble::POPUP_CATEGORIES);
  game.Frames(3);
  CategoryItem* row = Row(game, CROWNED);
  ASSERT_NE(row, nullptr);
  // The record opens before the picture does: the flag is set while the player still sees the
  // locked row.
  EXPECT_TRUE(row->info->unlocked);
  EXPECT_TRUE(row->animator->IsInState(CategoryItem::STATE_UNLOCK));
  EXPECT_TRUE(row->locked->activeSelf()) << "still the locked row while the animation begins";
  // No save yet: it comes with the end of the unlock, so a save seen this early would mean that
  // order had changed.
  EXPECT_FALSE(std::filesystem::exists(game.dataDir() / UserData::SAVED_FN));
  game.Seconds(1);
  EXPECT_TRUE(row->unlocked->activeSelf());
  EXPECT_FALSE(row->locked->activeSelf());
  EXPECT_TRUE(std::filesystem::exists(game.dataDir() / UserData::SAVED_FN));
}

TEST_F(Selection, ALockedRowShowsItsCrownPriceWhenItHasOneAndItsStarPriceOtherwise) {
  fixture::ShowCategories(game);
  CategoryItem* crowned = Row(game, CROWNED);
  CategoryItem* starred = Row(game, 2);
  ASSERT_NE(crowned, nullptr);
  ASSERT_NE(starred, nullptr);
  // This category costs 12 stars as well, but the row has one price label and the crowns take it;
  // the star price of 10 appears on category 2, which asks for no crowns.
  EXPECT_EQ(crowned->price->text(), "3");
  EXPECT_TRUE(crowned->crownKing->gameObject()->activeSelf());
  EXPECT_FALSE(crowned->coin->gameObject()->activeSelf());
  EXPECT_EQ(starred->price->text(), "10");
  EXPECT_TRUE(starred->coin->gameObject()->activeSelf());
  EXPECT_FALSE(starred->crownKing->gameObject()->activeSelf());
}

TEST_F(Selection, ACategoryStillToComeNeverUnlocksEvenWhenItsPriceIsMet) {
  fixture::ShowCategories(game);
  CategoryItem* later = Row(game, 4);
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(later->info->unlocked);
  EXPECT_TRUE(later->comingSoon->activeSelf());
  EXPECT_FALSE(later->animator->enabled()) << "no unlock played";
  // An unlock that had run to its end would have written the save, so the missing file confirms
  // that none did.
  EXPECT_FALSE(std::filesystem::exists(game.dataDir() / UserData::SAVED_FN));
}

TEST_F(Selection, AnOpenRowShowsItsProgressAndCrowns) {
  // Levels 1 to 5 with three stars each and two crowns among them: the row counts levels (5 of
  // 16), while the header counts stars (5 x 3 = 15).
  fixture::Pass(1, 5, 3, 2);
  fixture::ShowCategories(game);
  CategoryItem* first = Row(game, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->catInfo->text(), "5/16");
  EXPECT_TRUE(first->crown->activeSelf());
  EXPECT_EQ(first->crownNum->text(), "2");
  auto* screen = dynamic_cast<PopupCategories*>(game.Screen(Brimble::POPUP_CATEGORIES));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->totalStars->text(), "15");
  EXPECT_EQ(screen->crownNum->text(), "2");
}

// The last open category comes to the top of the list, whole; the first
// stays whole at the top while it is the only one open.
TEST_F(Selection, TheListScrollsTheLastOpenCategoryWholeToTheTop) {
  // Without stars just the first category is open; 10 stars are exactly the price of the second.
  // The harness is shared by both rounds, so the second also shows that the list finds its new
  // place when the screen is shown again.
  for (auto [stars, last] : {std::pair{0, 1}, std::pair{10, 2}}) {
    SCOPED_TRACE(last);
    EarnTotals(stars, 0);
    fixture::ShowCategories(game);
    const engine::Rect view =
        testing_support::OnScreen(*fixture::Find(game, std::string(fixture::CATEGORIES) + "/Scroll View/Viewport"));
    auto* screen = dynamic_cast<PopupCategories*>(game.Screen(Brimble::POPUP_CATEGORIES));
    ASSERT_NE(screen, nullptr);
    // Checked before the geometry, so that a wrong unlock fails here and not as a row in the wrong
    // place.
    ASSERT_EQ(screen->lastUnlocked, last);
    const engine::Rect row = testing_support::OnScreen(*fixture::Find(game, fixture::Row(last)));
    // Screen y grows upwards: yMax is the top edge of a rectangle and y its bottom edge. One pixel
    // is allowed for rounding.
    EXPECT_NEAR(row.yMax(), view.yMax(), 1)
        << "row " << testing_support::Describe(row) << " in the list " << testing_support::Describe(view);
    EXPECT_GE(row.y, view.y - 1) << "the whole row shows";
  }
}

TEST(CategoryClick, AFingerThatMovesTenPixelsOrMoreOpensNothing) {
  struct Move {
    float pixels;
    bool opens;
  };
  // 9 and 10 pixels sit on either side of the limit, so a change from "less than" to "at most"
  // fails the third case.
  for (Move move : {Move{0, true}, Move{9, true}, Move{10, false}, Move{11, false}}) {
    SCOPED_TRACE(::testing::Message() << move.pixels << " pixels");
    GameHarness game;
    fixture::Start(game);
    // A category other than the one pressed, so that the check at the end can tell a refused
    // click, which leaves 3, from an accepted one, which writes 1.
    UserData::Instance().currentCategory = 3;
    fixture::ShowCategories(game);
    const engine::Vec2 press = fixture::VisibleCentre(game, fixture::CATEGORIES, fixture::Row(1) + "/Background");
    fixture::Drag(game, press, press + engine::Vec2{move.pixels, 0});
    game.Frames(1);
    PopupBase* grid = game.Screen(Brimble::POPUP_LEVEL);
    // The screen may be missing altogether or exist without being active; both count as not
    // opened.
    EXPECT_EQ(grid != nullptr && grid->isActiveAndEnabled(), move.opens);
    EXPECT_EQ(UserData::Instance().currentCategory, move.opens ? 1 : 3);
  }
}

TEST_F(Selection, APressOnALockedRowOpensNothing) {
  fixture::ShowCategories(game);
  // The tap has to land for the test to mean anything: a tap that missed the row would open
  // nothing either.
  ASSERT_TRUE(game.Tap(fixture::Row(2) + "/Background"));
  game.Frames(1);
  EXPECT_EQ(game.Screen(Brimble::POPUP_LEVEL), nullptr);
}

TEST_F(Selection, ThePressedRowSinksUnderTheFingerAndComesBackOnRelease) {
  fixture::ShowCategories(game);
  CategoryItem* first = Row(game, 1);
  ASSERT_NE(first, nullptr);
  const engine::Vec2 press = fixture::VisibleCentre(game, fixture::CATEGORIES, fixture::Row(1) + "/Background");
  // The touch is fed in by hand, because the row must be looked at between press and release. Each
  // round begins a new input frame, adds one finger event and then steps the world, which reads
  // it.
  engine::Input::NewFrame();
  engine::Input::InjectTouchDown(press);
  game.world().Step();
  EXPECT_TRUE(first->isTouchDown);
  EXPECT_TRUE(first->touchAnimator->IsInState("Touch Down"));
  engine::Input::NewFrame();
  // The finger is carried 300 pixels away before it lifts, far past the click limit, and the row
  // must still come back up.
  engine::Input::InjectTouchMove(press + engine::Vec2{0, 300});
  game.world().Step();
  engine::Input::NewFrame();
  engine::Input::InjectTouchUp();
  game.world().Step();
  EXPECT_FALSE(first->isTouchDown);
  EXPECT_TRUE(first->touchAnimator->IsInState("Touch Up"));
}

TEST_F(Selection, HomeAndTheBackKeyReturnToTheMainMenu) {
  fixture::ShowCategories(game);
  ASSERT_TRUE(game.Tap(std::string(fixture::CATEGORIES) + "/Header/Home"));
  // Half a second lets the closing screen finish; after that the controller no longer returns it
  // at all.
  game.Seconds(0.5f);
  EXPECT_EQ(game.Screen(Brimble::POPUP_CATEGORIES), nullptr);
  ASSERT_NE(game.Screen(Brimble::POPUP_MAIN_MENU), nullptr);

  // The same way back again, now by the key, from a categories screen opened a second time.
  fixture::ShowCategories(game);
  game.BackKey();
  game.Seconds(0.5f);
  EXPECT_EQ(game.Screen(Brimble::POPUP_CATEGORIES), nullptr);
  EXPECT_TRUE(game.Screen(Brimble::POPUP_MAIN_MENU)->isActiveAndEnabled());
}

}  // namespace
