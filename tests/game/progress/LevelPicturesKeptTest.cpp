// Level pictures stay decoded between the screens that show them: the level
// grid opened again and the result screen of a level played from it find
// them in the picture cache instead of decoding their files anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

#include "ResultFixture.h"
#include "SelectionFixture.h"
#include "engine/io/Resources.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "game/content/LevelAsset.h"
#include "game/progress/LevelItem.h"
#include "game/progress/PopupLevel.h"
#include "game/progress/PopupResult.h"

using testing_support::GameHarness;
namespace fixture = selection_fixture;

namespace {

constexpr int LEVELS = fixture::PICTURES;  // the first category: one shipped picture per level

// Each test starts its own harness and reaches pictures through the cells on screen. The proof
// rests on two things: the number of files read during an action, and whether two screens hold the
// same object.
struct LevelPicturesKept : ::testing::Test {
  void SetUp() override {
    // Static, so it would carry the scroll position of an earlier test into this one.
    PopupLevel::oldScrollPercent = 0;
    fixture::Start(game);
  }

  // Null when the grid is closed or has no such level.
  LevelItem* Cell(int level) {
    engine::GameObject* cell = fixture::Find(game, fixture::Cell(level));
    return cell ? cell->GetComponent<LevelItem>() : nullptr;
  }
  // The files read while `action` runs.
  template <class Action>
  std::uint64_t FilesReadDuring(Action&& action) {
    // Measured as a difference, because the counter is not reset between actions.
    const std::uint64_t before = engine::Resources::FileLoads();
    action();
    return engine::Resources::FileLoads() - before;
  }

  GameHarness game;
};

TEST_F(LevelPicturesKept, AGridOpenedTwiceDecodesEachPictureOnce) {
  // The stars run 2, 3, 1 and round again, so that pictures for different results are covered.
  for (int level = 1; level <= LEVELS; ++level) UserData::Instance().UpdateLevelInfo(1, level, 1 + level % 3, false);
  const std::uint64_t firstOpening = FilesReadDuring([&] { fixture::ShowLevels(game, 1); });
  // Identity is what matters here: the pointers are compared and not followed, and they keep no
  // texture alive.
  std::set<const engine::Texture*> pictures;
  for (int level = 1; level <= LEVELS; ++level) pictures.insert(Cell(level)->fullItem->sprite()->texture().get());
  ASSERT_EQ(pictures.size(), static_cast<std::size_t>(LEVELS)) << "every passed level shows a picture of its own";
  // A lower bound, since the screen may load files besides the level pictures.
  EXPECT_GE(firstOpening, pictures.size()) << "the first opening decodes them";

  // Closes the grid, so that its cells no longer hold the pictures while the second opening is
  // measured.
  fixture::ShowCategories(game);
  ASSERT_EQ(game.Screen(Brimble::POPUP_LEVEL), nullptr) << "the grid is gone between its openings";
  EXPECT_EQ(FilesReadDuring([&] { fixture::ShowLevels(game, 1); }), 0u) << "the second opening decodes nothing";
  for (int level = 1; level <= LEVELS; ++level) {
    EXPECT_TRUE(pictures.contains(Cell(level)->fullItem->sprite()->texture().get())) << "level " << level;
  }
}

TEST_F(LevelPicturesKept, ALevelPlayedFromTheGridSharesItsPictureWithTheResultAndTheGridAfter) {
  fixture::Pass(1, LEVELS, 3);
  fixture::ShowLevels(game, 1);
  // Held weakly, so that the picture's survival through the level is owed to the game and not to
  // this test.
  const std::weak_ptr<engine::Sprite> inTheGrid = Cell(2)->fullItem->sprite();
  ASSERT_TRUE(game.Tap(fixture::Cell(2) + "/Background"));
  game.Seconds(0.5f);
  // Matches the three stars recorded for the level, so that the result asks for the same picture
  // as the cell.
  game.Hold(result_fixture::THREE_STAR_HOLD);
  ASSERT_TRUE(result_fixture::WaitForScreen(game, Brimble::POPUP_VICTORY));
  PopupResult* result = result_fixture::TapToResult(game);
  ASSERT_NE(result, nullptr);
  ASSERT_FALSE(inTheGrid.expired());
  EXPECT_EQ(result->fullImage->sprite(), inTheGrid.lock()) << "the result shows the picture the grid decoded";

  // The way back is measured whole, from the key press until the grid has had a second to settle.
  EXPECT_EQ(FilesReadDuring([&] {
              game.BackKey();
              game.Seconds(1);
            }),
            0u)
      << "back on the grid, every picture is still decoded";
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_LEVEL));
  EXPECT_EQ(Cell(2)->fullItem->sprite(), inTheGrid.lock());
}

TEST_F(LevelPicturesKept, TheCategoriesScreenDecodesWhatTheLastPlayedGridWillShowBeforeItOpens) {
  // Two stars on levels 1 to 12, which is why LoadFull(2) is asked for below and level 13 is the
  // next one.
  fixture::Pass(1, 12, 2);
  UserData::Instance().currentCategory = 1;
  fixture::ShowCategories(game);
  // The loads run inside the measurement: one that had to go to its file would raise the count
  // above 0.
  EXPECT_EQ(FilesReadDuring([] {
              for (int level = 1; level <= 12; ++level) LevelAsset(1, level).LoadFull(2);
              LevelAsset(1, 13).LoadOutline();
            }),
            0u)
      << "the passed levels' pictures and the next level's outline are decoded already";
  // Preparation ends at the next level, and the one read shows that the counter does notice a
  // picture not yet decoded.
  EXPECT_EQ(FilesReadDuring([] { LevelAsset(1, 14).LoadOutline(); }), 1u) << "a locked level's outline is not";
}

}  // namespace
