/*
 * Checks the anchor arithmetic of UI rectangles at two levels: the free functions on plain rects,
 * then live elements under a scaled canvas. An element's rect comes from its parent's rect, its
 * anchors, pivot, position and size delta, and the canvas scale then turns it into screen pixels.
 * The live tests read positions straight after a setter or a screen change, without stepping the
 * world, so derived values must be current on every read. The last test covers how an image sizes
 * and fits its rect to a sprite.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using ui_test::MakeElement;
using ui_test::RectOf;
using ui_test::UiWorld;

namespace {

// Takes a world position but compares only x and y, so a difference in z goes unnoticed.
void ExpectNear(Vec3 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST(RectLayout, AnchorsPivotAndSizeDelta) {
  // Parent 200×100 with its pivot at the centre: its rect runs from (-100, -50).
  const Rect parent{-100, -50, 200, 100};
  // The local rect is relative to the element's pivot, while the pivot position is in the parent's
  // space. For the right half, the anchors span x 0 to 100, so the width is 100 + 0; pivot x 1
  // starts the local rect at -100, and the pivot lands at 100 - 10 = 90.
  struct Case {
    const char* name;
    RectAnchoring anchoring;
    Rect localRect;
    Vec2 pivotPosition;
  } cases[] = {
      {"centred fixed size",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {40, 20}},
       {-20, -10, 40, 20},
       {10, 5}},
      {"lower-left corner, pivot lower-left", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 20}}, {0, 0, 40, 20}, {-100, -50}},
      {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}}, {-90, -45, 180, 90}, {0, 0}},
      {"top edge, pivot top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}}, {-100, -30, 200, 30}, {0, 45}},
      {"right half stretched, pivot right",
       {{0.5f, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {0, 0}},
       {-100, -50, 100, 100},
       {90, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnchoredLocalRect(parent, c.anchoring), c.localRect) << c.name;
    Vec2 pivot = AnchoredPivotPosition(parent, c.anchoring);
    EXPECT_EQ(pivot, c.pivotPosition) << c.name;
    // Feeding the pivot back must return the anchored position it came from, so the two functions
    // have to stay inverses for any anchors and pivot listed here.
    EXPECT_EQ(AnchoredPositionFor(parent, c.anchoring, pivot), c.anchoring.anchoredPosition) << c.name;
  }
}

TEST(RectLayout, CanvasScaleMatchesWidthHeightOrBetween) {
  // The last two rows tell the kind of blend apart. For 1440×640 the width ratio is 2 and the
  // height ratio 0.5; halfway gives 1, the geometric mean, where a plain average would give 1.25.
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1440, 2560}, 0, 2},      {{1440, 2560}, 1, 2},   {{1080, 2400}, 0, 1.5f},
      {{1080, 2400}, 1, 1.875f}, {{1440, 640}, 0.5f, 1}, {{360, 640}, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CanvasScaleFactor(c.screen, {720, 1280}, c.match), c.scale, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(RectTransform, WorldCornersAreScreenPixelsUnderCanvasScaling) {
  UiWorld ui({1440, 2560});  // twice the reference size
  Canvas* canvas = ui.canvas->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  // The canvas keeps its reference size in its own units and has its pivot at the centre, so the
  // rect starts at minus half of 720×1280 whatever the screen.
  EXPECT_EQ(RectOf(ui.canvas)->rect(), (Rect{-360, -640, 720, 1280}));

  GameObject* panel = MakeElement("Panel", ui.canvas, {100, 200, 300, 400});
  auto corners = RectOf(panel)->GetWorldCorners();
  // Corners run clockwise from the lower left. The upper right is (100 + 300, 200 + 400) × 2 =
  // (800, 1200).
  ExpectNear(corners[0], {200, 400}, "lower-left");
  ExpectNear(corners[1], {200, 1200}, "upper-left");
  ExpectNear(corners[2], {800, 1200}, "upper-right");
  ExpectNear(corners[3], {800, 400}, "lower-right");

  // A child stretched over the panel with a 10-pixel margin, pivot at its centre.
  GameObject* inner = GameObject::Create("Inner", panel);
  auto* rect = inner->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetAnchoredPosition({0, 0});
  // With stretched anchors the size delta is added to the parent's size: -20 takes 10 units off
  // each side, which is 20 screen pixels at scale 2, so the left edge moves from 200 to 220.
  rect->SetSizeDelta({-20, -20});
  ExpectNear(rect->position(), {500, 800}, "centre of the panel");
  corners = rect->GetWorldCorners();
  ExpectNear(corners[0], {220, 420}, "inner lower-left");
  ExpectNear(corners[2], {780, 1180}, "inner upper-right");
  EXPECT_TRUE(rect->ContainsWorldPoint({221, 421}));
  // x 210 is inside the panel but still in the margin left of the inner rect.
  EXPECT_FALSE(rect->ContainsWorldPoint({210, 800}));
}

TEST(RectTransform, ChildrenFollowTheirParentsSizeAndTheScreen) {
  UiWorld ui({720, 1280});
  GameObject* bar = MakeElement("Bar", ui.canvas, {0, 0, 200, 50});
  GameObject* rightEdge = GameObject::Create("RightEdge", bar);
  auto* edge = rightEdge->AddComponent<RectTransform>();
  edge->SetAnchorMin({1, 0.5f});
  edge->SetAnchorMax({1, 0.5f});
  edge->SetAnchoredPosition({0, 0});
  edge->SetSizeDelta({10, 10});
  ExpectNear(edge->position(), {200, 25}, "at the bar's right edge");

  // Nothing is set on the edge element itself; its anchors at x 1 have to carry it along with the
  // parent's width.
  RectOf(bar)->SetSizeDelta({300, 50});
  ExpectNear(edge->position(), {300, 25}, "follows the wider bar");

  // A wider screen with the canvas matching width: everything scales by 1.5.
  Canvas::SetScreenSize({1080, 1920});
  ExpectNear(edge->position(), {450, 37.5f}, "follows the screen");
}

TEST(RectTransform, WorldPositionWritesBackIntoAnchoredPosition) {
  UiWorld ui({1440, 2560});
  GameObject* panel = MakeElement("Panel", ui.canvas, {100, 100, 200, 200});
  // World pixels are divided by the scale of 2 to give 500 units from the lower-left anchor. The
  // local position counts from the canvas's centre pivot instead: 500 - 360 = 140 and 500 - 640 =
  // -140.
  RectOf(panel)->SetPosition({1000, 1000, 0});
  EXPECT_EQ(RectOf(panel)->anchoredPosition(), (Vec2{500, 500}));
  ExpectNear(RectOf(panel)->position(), {1000, 1000}, "round trip");
  // Local position is derived from the anchors: here from the canvas's lower-left corner.
  ExpectNear(RectOf(panel)->localPosition(), {140, -140}, "local position");
}

TEST(RectTransform, OffsetsAndSizeAlongAnAxis) {
  UiWorld ui;
  auto* rect = RectOf(ui_test::MakeAnchored("Stretched", ui.canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}));
  // Offsets are measured from the anchor corners inwards for the minimum and, being negative,
  // inwards for the maximum, so the width loses 10 + 30 and the height 20 + 40.
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  EXPECT_EQ(rect->offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(rect->offsetMax(), (Vec2{-30, -40}));
  EXPECT_EQ(rect->rect().width, 720 - 40);
  EXPECT_EQ(rect->rect().height, 1280 - 60);
  // Axis 1 is the vertical one. While the anchors span the full 1280 units, a height of 100 needs
  // a size delta of -1180, not 100.
  rect->SetSizeWithCurrentAnchors(1, 100);
  EXPECT_FLOAT_EQ(rect->rect().height, 100);
}

TEST(Image, NativeSizeFollowsTheSpritesPixels) {
  UiWorld ui;
  GameObject* object = MakeElement("Picture", ui.canvas, {0, 0, 10, 10});
  auto* rect = RectOf(object);
  rect->SetAnchorMax({1, 1});  // stretched: native size must undo it
  auto* image = object->AddComponent<Image>();
  image->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(rect->sizeDelta(), (Vec2{10, 10}));

  auto texture = Texture::Filled("t", 64, 32, Color::White());
  // The sprite uses 60×30 of the 64×32 texture, so a size of 128×64 here would mean the texture
  // was measured instead of the sprite.
  image->SetSprite(std::make_shared<Sprite>(texture, Rect{0, 0, 60, 30}, Vec2{0.5f, 0.5f}, 50.0f));
  image->SetNativeSize();
  EXPECT_EQ(rect->anchorMax(), rect->anchorMin());
  EXPECT_EQ(rect->rect().width, 120);  // 50 pixels per unit shows twice as large as 100
  EXPECT_EQ(rect->rect().height, 60);

  rect->SetSizeDelta({200, 200});
  image->SetPreserveAspect(true);
  // A 2:1 sprite in a 200×200 rect is limited by the width: it is drawn 200×100, with 50 left free
  // below and above.
  EXPECT_EQ(image->DrawRect(), (Rect{0, 50, 200, 100}));
}

}  // namespace
