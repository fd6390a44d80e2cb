// The soft fade at the edges of the level grid, read from its material as
// the player scrolls: the top band grows with the scroll up to the edge
// size, the bands sit at the viewport's edges, and graphics added later
// fade only once the list is prepared again.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/progress/PopupLevel.h"
#include "game/progress/SelectionFixture.h"
#include "game/ui/VerticalScrollSoftMask.h"
#include "game/ui/VerticalScrollSoftMaskPlugin.h"

using testing_support::GameHarness;
namespace fixture = selection_fixture;

namespace {

constexpr float EDGE = 80;  // the grid's edge size

struct SoftMask : ::testing::Test {
  void SetUp() override {
    PopupLevel::oldScrollPercent = 0;
    fixture::Start(game);
    fixture::Pass(1, 4, 3);        // opens the long category
    fixture::ShowLevels(game, 2);  // at its top: level 1 is next
    grid = dynamic_cast<PopupLevel*>(game.Screen(Brimble::POPUP_LEVEL));
    ASSERT_NE(grid, nullptr);
    mask = grid->content->GetComponent<VerticalScrollSoftMask>();
    ASSERT_NE(mask, nullptr);
  }

  engine::RectTransform& Content() { return *dynamic_cast<engine::RectTransform*>(grid->content->transform()); }
  // The list scrolled up by `pixels` and settled for a frame.
  void ScrollTo(float pixels) {
    Content().SetAnchoredPosition({0, pixels});
    game.Frames(1);
  }
  float Value(const char* name) { return mask->mat->GetFloat(name); }

  GameHarness game;
  PopupLevel* grid = nullptr;
  VerticalScrollSoftMask* mask = nullptr;
};

TEST_F(SoftMask, TheTopBandGrowsWithTheScrollUpToTheEdgeSize) {
  const float H = static_cast<float>(engine::Screen::height());
  EXPECT_EQ(mask->TopEdgePixels(), 0) << "a list at its top fades nothing at the top";
  EXPECT_EQ(Value("_yRangeTop"), 0);
  EXPECT_EQ(mask->BottomEdgePixels(), EDGE);
  EXPECT_FLOAT_EQ(Value("_yRangeBottom"), EDGE / H);
  for (auto [scrolled, band] :
       {std::pair{30.0f, 30.0f}, {80.0f, 80.0f}, {81.0f, 80.0f}, {400.0f, 80.0f}, {0.0f, 0.0f}}) {
    ScrollTo(scrolled);
    EXPECT_EQ(mask->TopEdgePixels(), band) << "scrolled " << scrolled;
    EXPECT_FLOAT_EQ(Value("_yRangeTop"), band / H) << "scrolled " << scrolled;
  }
}

TEST_F(SoftMask, TheBandsEndAtTheViewportsEdges) {
  ScrollTo(200);
  const float H = static_cast<float>(engine::Screen::height());
  auto corners = grid->viewport->GetWorldCorners();
  const float topFromTop = (H - corners[1].y) / H, bottomFromTop = (H - corners[0].y) / H;
  EXPECT_NEAR(Value("_yMin") - Value("_yRangeTop"), topFromTop, 1e-5f);
  EXPECT_NEAR(Value("_yMax") + Value("_yRangeBottom"), bottomFromTop, 1e-5f);
  EXPECT_NEAR(Value("_yMin"), topFromTop + EDGE / H, 1e-5f);
  EXPECT_NEAR(Value("_yMax"), bottomFromTop - EDGE / H, 1e-5f);
}

TEST_F(SoftMask, EveryGraphicOfTheListShareTheMaterialAndOneAddedLaterOnlyAfterReapply) {
  for (engine::Graphic* graphic : grid->content->GetComponentsInChildren<engine::Graphic>(true)) {
    ASSERT_EQ(graphic->material(), mask->mat) << graphic->gameObject()->HierarchyPath();
  }
  engine::GameObject* added = engine::GameObject::Create("Added", grid->content.Get());
  added->AddComponent<engine::RectTransform>();
  auto* image = added->AddComponent<engine::Image>();
  EXPECT_EQ(image->material(), nullptr);

  const auto listeners = grid->scrollRect->onValueChanged.listenerCount();
  const auto previous = mask->mat;
  grid->level_scroll_softmask_plugin->Reapply();
  EXPECT_NE(mask->mat, previous) << "a new material";
  EXPECT_EQ(image->material(), mask->mat);
  EXPECT_EQ(grid->scrollRect->onValueChanged.listenerCount(), listeners) << "follows the scroll view once";
  EXPECT_EQ(grid->content->GetComponents<VerticalScrollSoftMask>().size(), 1u);
}

}  // namespace
