// A canvas laid out for a 720×1280 portrait screen on screens of other
// shapes: the expanding scaler keeps the whole reference on screen, and a
// portrait area with a widest aspect is pillar-boxed on landscape screens.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using ui_test::MakeAnchored;
using ui_test::RectOf;
using ui_test::UiWorld;

namespace {

constexpr float PORTRAIT = 9.0f / 16.0f;

TEST(RectLayout, MaxAspectNarrowsAboutThePivot) {
  const Rect landscape{-100, -50, 200, 100};
  const Rect portrait{-50, -100, 100, 200};
  const RectAnchoring stretched{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 0.5f};
  RectAnchoring leftPivot = stretched;
  leftPivot.pivot = {0, 0.5f};
  struct Case {
    const char* name;
    Rect parent;
    RectAnchoring anchoring;
    Rect localRect;
    Vec2 pivotPosition;
  } cases[] = {
      {"wide parent, centred", landscape, stretched, {-25, -50, 50, 100}, {0, 0}},
      {"wide parent, pivot on the left edge", landscape, leftPivot, {0, -50, 50, 100}, {-100, 0}},
      {"narrower than the limit: as anchored", portrait, stretched, {-50, -100, 100, 200}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnchoredLocalRect(c.parent, c.anchoring), c.localRect) << c.name;
    EXPECT_EQ(AnchoredPivotPosition(c.parent, c.anchoring), c.pivotPosition) << c.name;
  }
}

TEST(RectLayout, ExpandScaleFitsTheWholeReference) {
  struct Case {
    Vec2 screen;
    float scale;
  } cases[] = {
      {{720, 1280}, 1},       {{1440, 2560}, 2},           {{1080, 2520}, 1.5f},
      {{1280, 720}, 0.5625f}, {{300, 1280}, 300.0f / 720}, {{0, 1280}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CanvasExpandScaleFactor(c.screen, {720, 1280}), c.scale, 1e-5) << c.screen.x << "x" << c.screen.y;
  }
}

struct Shape {
  const char* name;
  Vec2 screen;
  Vec2 canvasSize;   // in reference units
  Rect areaPixels;   // the portrait area on screen
  Vec2 cornerPixel;  // the centre of a button 80 in and 110 up from the area's lower-right corner
};

// Test names show the shape, not its bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class CanvasShapes : public ::testing::TestWithParam<Shape> {};

// A tap at the pixel where the layout puts the corner button reaches it
// through the event system's raycast, whatever the shape.
TEST_P(CanvasShapes, EdgeAnchoredElementsStayOnScreenAndTakeTheirTouches) {
  const Shape& shape = GetParam();
  UiWorld ui(shape.screen);
  EventSystem& events = EventSystem::Install(ui.world);
  auto* canvas = ui.canvas->GetComponent<Canvas>();
  canvas->SetScreenMatchMode(ScreenMatchMode::Expand);
  EXPECT_NEAR(RectOf(ui.canvas)->rect().width, shape.canvasSize.x, 0.05f);
  EXPECT_NEAR(RectOf(ui.canvas)->rect().height, shape.canvasSize.y, 0.05f);

  GameObject* area = MakeAnchored("Area", ui.canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, PORTRAIT});
  auto corners = RectOf(area)->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, shape.areaPixels.x, 0.05f);
  EXPECT_NEAR(corners[0].y, shape.areaPixels.y, 0.05f);
  EXPECT_NEAR(corners[2].x, shape.areaPixels.xMax(), 0.05f);
  EXPECT_NEAR(corners[2].y, shape.areaPixels.yMax(), 0.05f);

  GameObject* button = MakeAnchored("Button", area, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-80, 110}, {120, 120}});
  button->AddComponent<Image>();
  GameObject* hit = events.Raycast(shape.cornerPixel);
  EXPECT_EQ(hit ? hit->name() : "(none)", "Button");
  Vec2 beside{shape.areaPixels.x - 1, shape.cornerPixel.y};
  if (beside.x > 0) {
    EXPECT_EQ(events.Raycast(beside), nullptr) << "the pillar bars take no touches";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasShapes,
    ::testing::Values(
        Shape{"reference", {720, 1280}, {720, 1280}, {0, 0, 720, 1280}, {640, 110}},
        Shape{"phone_500x1100", {500, 1100}, {720, 1584}, {0, 0, 500, 1100}, {444.44f, 76.39f}},
        Shape{"tall_300x1280", {300, 1280}, {720, 3072}, {0, 0, 300, 1280}, {266.67f, 45.83f}},
        Shape{"landscape_1280x720", {1280, 720}, {2275.56f, 1280}, {437.5f, 0, 405, 720}, {797.5f, 61.88f}}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
