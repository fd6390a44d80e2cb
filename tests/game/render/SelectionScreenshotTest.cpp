// The categories screen and the level grid drawn by the real renderer in
// English and in Chinese, compared with reference pictures, and the fade of
// a scrolled list at both edges of its viewport. BRIMBLE_WRITE_REFERENCE=1
// writes the references anew; look at them before keeping them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/content/CLangManager.h"
#include "game/progress/PopupCategories.h"
#include "game/progress/PopupLevel.h"
#include "game/progress/SelectionFixture.h"
#include "game/ui/VerticalScrollSoftMask.h"
#include "testing/TestSupport.h"
#include "testing/game/ScreenRect.h"
#include "testing/render/RenderTestSupport.h"

using testing_support::GameHarness;
namespace fixture = selection_fixture;

namespace {

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;

class SelectionScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string whyNot;
    renderer = render_test::OpenOffscreen(game.world(), WIDTH, HEIGHT, whyNot);
    if (!renderer) GTEST_SKIP() << whyNot;
  }
  void TearDown() override {
    if (renderer) renderer->graphics.reset();
    engine::Application::SetLanguageOverride("");
    CLangManager::ResetInstance();
  }

  // A player who has passed most of the first category, and so may open the second.
  void StartIn(const char* language) {
    ASSERT_TRUE(engine::Application::SetLanguageOverride(language));
    CLangManager::ResetInstance();
    fixture::Start(game);
    UserData& user = UserData::Instance();
    fixture::Pass(1, 4, 3, 2);
    user.UpdateLevelInfo(1, 5, 2, false);
    user.UpdateLevelInfo(1, 6, 1, false);
  }

  void ExpectLooksLikeReference(const std::string& name) {
    render_test::ExpectLooksLikeReference(renderer->Screen(),
                                          testing_support::SourceDir() / "tests/game/render/reference", name);
  }

  GameHarness game;
  std::optional<render_test::OffscreenRenderer> renderer;
};

TEST_F(SelectionScreenshot, CategoriesInEnglish) {
  StartIn("English");
  fixture::ShowCategories(game);
  ExpectLooksLikeReference("categories_en");
}

TEST_F(SelectionScreenshot, CategoriesInChinese) {
  StartIn("Chinese");
  fixture::ShowCategories(game);
  ExpectLooksLikeReference("categories_zh");
}

// The chapter list fades out towards its bottom edge, as the level grid's
// does: a row there is drawn fainter the nearer it comes to the edge.
TEST_F(SelectionScreenshot, TheChapterListFadesAtItsBottomEdge) {
  StartIn("English");
  fixture::ShowCategories(game);
  const engine::Rect view =
      testing_support::OnScreen(*fixture::Find(game, std::string(fixture::CATEGORIES) + "/Scroll View/Viewport"));
  const render_test::Image screen = renderer->Screen();
  // The darkest pixel of a row across the list, at a height above its bottom.
  auto darkestAt = [&](float above) {
    const int y = static_cast<int>(view.y + above);
    int darkest = 255 * 3;
    for (int x = static_cast<int>(view.x) + 40; x < static_cast<int>(view.xMax()) - 40; ++x) {
      const engine::Color32 c = screen.At(x, y);
      darkest = std::min(darkest, c.r + c.g + c.b);
    }
    return darkest;
  };
  EXPECT_GT(darkestAt(4), darkestAt(200) + 150) << "the outline of a row is faint at the edge, dark above it";
}

TEST_F(SelectionScreenshot, LevelGridInEnglish) {
  StartIn("English");
  fixture::ShowLevels(game, 1);
  ExpectLooksLikeReference("levels_en");
}

TEST_F(SelectionScreenshot, LevelGridInChinese) {
  StartIn("Chinese");
  fixture::ShowLevels(game, 1);
  ExpectLooksLikeReference("levels_zh");
}

// How much two pictures differ along one pixel row, averaged over the row.
float RowDifference(const render_test::Image& a, const render_test::Image& b, int row) {
  float sum = 0;
  for (int x = 0; x < a.width; ++x) {
    engine::Color32 p = a.At(x, row), q = b.At(x, row);
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
  }
  return sum / static_cast<float>(a.width);
}

float BandDifference(const render_test::Image& a, const render_test::Image& b, int fromRow, int toRow) {
  float sum = 0;
  for (int row = fromRow; row < toRow; ++row) sum += RowDifference(a, b, row);
  return sum / static_cast<float>(toRow - fromRow);
}

// The grid scrolled into its middle, drawn with its fade and without it:
// the two differ only over the 80 pixels at each edge of the viewport, most
// at the edge itself.
TEST_F(SelectionScreenshot, TheLevelGridFadesOutOverBothEdgesOfItsViewport) {
  StartIn("English");
  fixture::ShowLevels(game, 2);
  auto* grid = dynamic_cast<PopupLevel*>(game.Screen(Brimble::POPUP_LEVEL));
  ASSERT_NE(grid, nullptr);
  dynamic_cast<engine::RectTransform*>(grid->content->transform())->SetAnchoredPosition({0, 300});
  game.Frames(2);
  const render_test::Image faded = renderer->Screen();
  auto* mask = grid->content->GetComponent<VerticalScrollSoftMask>();
  ASSERT_EQ(mask->TopEdgePixels(), 80);
  mask->SetTopEdgePixels(0);
  mask->SetBottomEdgePixels(0);
  game.Frames(1);
  const render_test::Image sharp = renderer->Screen();

  auto corners = grid->viewport->GetWorldCorners();
  const int top = static_cast<int>(corners[1].y), bottom = static_cast<int>(corners[0].y);
  constexpr int BAND = 80, PART = 20;
  EXPECT_GT(BandDifference(faded, sharp, top - PART, top), 60) << "the top edge fades almost wholly";
  EXPECT_GT(BandDifference(faded, sharp, top - PART, top),
            2 * BandDifference(faded, sharp, top - BAND, top - BAND + PART));
  EXPECT_GT(BandDifference(faded, sharp, bottom, bottom + PART), 60) << "the bottom edge fades almost wholly";
  EXPECT_GT(BandDifference(faded, sharp, bottom, bottom + PART),
            2 * BandDifference(faded, sharp, bottom + BAND - PART, bottom + BAND));
  EXPECT_LT(BandDifference(faded, sharp, bottom + BAND + 2, top - BAND - 2), 0.5f) << "nothing fades between the bands";
  EXPECT_LT(BandDifference(faded, sharp, top + 2, HEIGHT), 0.5f) << "the header above the list is untouched";
}

// Scrolled, the chapter list fades at the top of its viewport too: the first
// chapter is not cut hard there.
TEST_F(SelectionScreenshot, TheScrolledChapterListFadesAtTheTopOfItsViewport) {
  StartIn("English");
  fixture::ShowCategories(game);
  auto* categories = dynamic_cast<PopupCategories*>(game.Screen(Brimble::POPUP_CATEGORIES));
  ASSERT_NE(categories, nullptr);
  engine::ScrollRect& scroll = *categories->scrollRect;
  scroll.content->SetAnchoredPosition({0, 300});
  game.Frames(2);
  const render_test::Image faded = renderer->Screen();
  auto* mask = scroll.content->GetComponent<VerticalScrollSoftMask>();
  ASSERT_NE(mask, nullptr);
  mask->SetTopEdgePixels(0);
  mask->SetBottomEdgePixels(0);
  game.Frames(1);
  const render_test::Image sharp = renderer->Screen();

  const int top = static_cast<int>(scroll.viewport->GetWorldCorners()[1].y);
  constexpr int BAND = 80, PART = 20;
  const float atTheEdge = BandDifference(faded, sharp, top - PART, top);
  EXPECT_GT(atTheEdge, 2 * BandDifference(faded, sharp, top - BAND, top - BAND + PART)) << "most at the edge itself";
  EXPECT_GT(atTheEdge, 60) << "the rows at the top edge fade almost wholly";
  EXPECT_LT(BandDifference(faded, sharp, top - 3 * BAND, top - BAND - 2), 0.5f) << "nothing fades below the band";
  EXPECT_LT(BandDifference(faded, sharp, top + 2, HEIGHT), 0.5f) << "the header above the list is untouched";
}

// The mean difference of two pictures over a rectangle of pixels.
float RectDifference(const render_test::Image& a, const render_test::Image& b, const engine::Rect& rect) {
  float sum = 0;
  int pixels = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x, ++pixels) {
      engine::Color32 p = a.At(x, y), q = b.At(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  }
  return pixels == 0 ? 0 : sum / static_cast<float>(pixels);
}

// With room for only four level pictures past the screens that show them,
// the grid opened again decodes the others anew and draws every cell as the
// first opening did.
TEST_F(SelectionScreenshot, AGridReopenedPastThePictureBudgetDrawsItsPicturesAlike) {
  struct BudgetGuard {
    ~BudgetGuard() { engine::Resources::SetKeptBudget(engine::Resources::DEFAULT_KEPT_BUDGET); }
  } restore;
  constexpr std::size_t PICTURE_BYTES = 512 * 512 * 4;
  constexpr std::size_t BUDGET = 4 * PICTURE_BYTES;
  StartIn("English");
  fixture::Pass(1, fixture::PICTURES, 3);
  engine::Resources::SetKeptBudget(BUDGET);
  fixture::ShowLevels(game, 1);
  const render_test::Image first = renderer->Screen();
  fixture::ShowCategories(game);
  EXPECT_LE(engine::Resources::KeptBytes(), BUDGET);

  const std::uint64_t readBefore = engine::Resources::FileLoads();
  fixture::ShowLevels(game, 1);
  EXPECT_GE(engine::Resources::FileLoads() - readBefore, static_cast<std::uint64_t>(fixture::PICTURES - 4))
      << "the pictures past the budget are decoded again";
  EXPECT_LE(engine::Resources::KeptBytes(), BUDGET);
  const render_test::Image again = renderer->Screen();

  const engine::Rect view =
      testing_support::OnScreen(*fixture::Find(game, std::string(fixture::LEVELS) + "/Scroll View/Viewport"));
  int compared = 0;
  for (int level = 1; level <= fixture::PICTURES; ++level) {
    const engine::Rect picture =
        testing_support::OnScreen(*fixture::Find(game, fixture::Cell(level) + "/Background/Picture"));
    if (picture.y < view.y || picture.yMax() > view.yMax()) continue;
    ++compared;
    EXPECT_LT(RectDifference(first, again, picture), 0.5f)
        << "level " << level << " at " << testing_support::Describe(picture);
  }
  EXPECT_GE(compared, 8) << "most of the grid is in view";
}

}  // namespace
