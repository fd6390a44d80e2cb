/*
 * Drives the event system's raycast against small canvas trees and checks which object a screen
 * point lands on. Each test builds its elements under the fixture's canvas, then compares the name
 * of the topmost hit with the expected one, often again after changing one property. Since
 * overlapping elements share the probed point, a wrong draw order or a missed filter shows up as
 * another element's name. No frame is stepped between a change and the next query, so a raycast
 * has to reflect the tree as it stands at that moment.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::MakeElement;
using ui_test::MakeImage;
using ui_test::UiWorld;

namespace {

// The world is declared before the event system because members are initialised in declaration
// order and the install needs the finished world.
struct Raycast : ::testing::Test {
  UiWorld ui;
  EventSystem& events = EventSystem::Install(ui.world);

  // A miss becomes the text "(none)", so hits and misses can be compared in the same way and a
  // failure prints a readable name.
  std::string HitName(Vec2 point) {
    GameObject* hit = events.Raycast(point);
    return hit ? hit->name() : "(none)";
  }
};

TEST_F(Raycast, LaterSiblingsAndChildrenAreOnTop) {
  GameObject* back = MakeImage("Back", ui.canvas, {0, 0, 400, 400});
  MakeImage("BackChild", back, {0, 0, 100, 100});
  MakeImage("Front", ui.canvas, {50, 50, 100, 100});
  EXPECT_EQ(HitName({75, 75}), "Front");
  EXPECT_EQ(HitName({25, 25}), "BackChild");
  EXPECT_EQ(HitName({300, 300}), "Back");
  EXPECT_EQ(HitName({600, 600}), "(none)");

  // Reordering a parent moves its whole subtree: (75, 75) lies in both BackChild (0 to 100) and
  // Front (50 to 150), and now BackChild wins although its own place under Back is unchanged.
  back->SetAsLastSibling();
  EXPECT_EQ(HitName({75, 75}), "BackChild");
}

TEST_F(Raycast, HigherSortingOrderCanvasIsOnTop) {
  GameObject* overlay = GameObject::Create("Overlay");
  auto* overlayCanvas = overlay->AddComponent<Canvas>();
  MakeImage("Dialog", overlay, {0, 0, 200, 200});
  MakeImage("Button", ui.canvas, {0, 0, 100, 100});
  // Same order: the later canvas in the scene is on top.
  EXPECT_EQ(HitName({50, 50}), "Dialog");
  overlayCanvas->SetSortingOrder(-1);
  EXPECT_EQ(HitName({50, 50}), "Button");
  overlayCanvas->SetSortingOrder(5);
  EXPECT_EQ(HitName({50, 50}), "Dialog");
}

TEST_F(Raycast, OnlyActiveEnabledTargetsThatBlockTakePointers) {
  MakeImage("Behind", ui.canvas, {0, 0, 200, 200});
  GameObject* front = MakeImage("Front", ui.canvas, {0, 0, 200, 200});
  Image* image = front->GetComponent<Image>();
  const Vec2 point{100, 100};
  ASSERT_EQ(HitName(point), "Front");

  // Each step pairs a change with its undo, so every condition is tried alone and the check after
  // the undo proves that the next step starts from a hit on Front.
  struct Step {
    const char* what;
    std::function<void()> change, undo;
  } steps[] = {
      {"inactive object", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }},
      {"disabled graphic", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); }},
      {"not a raycast target", [&] { image->SetRaycastTarget(false); }, [&] { image->SetRaycastTarget(true); }},
      {"canvas group lets pointers through", [&] { front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       [&] { GameObject::DestroyImmediate(front->GetComponent<CanvasGroup>()); }},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(HitName(point), "Behind") << step.what;
    step.undo();
    EXPECT_EQ(HitName(point), "Front") << "after undoing: " << step.what;
  }
}

TEST_F(Raycast, CanvasGroupsReachDownTheTreeUnlessIgnored) {
  GameObject* panel = MakeElement("Panel", ui.canvas, {0, 0, 400, 400});
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* label = MakeElement("Label", panel, {0, 0, 100, 100});
  label->AddComponent<Text>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(HitName({50, 50}), "(none)");
  // The label's own group cuts it off from the panel's setting; without it the label inherits the
  // panel's refusal of pointers.
  auto* own = label->AddComponent<CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  EXPECT_EQ(HitName({50, 50}), "Label");
  // A disabled group has no say.
  own->SetIgnoreParentGroups(false);
  group->SetEnabled(false);
  EXPECT_EQ(HitName({50, 50}), "Label");
}

TEST_F(Raycast, RectMaskCutsAwayPointsOutsideIt) {
  GameObject* viewport = MakeImage("Viewport", ui.canvas, {100, 100, 200, 200});
  viewport->AddComponent<RectMask2D>();
  // In canvas pixels the item spans (50, 250) to (350, 350) and the mask (100, 100) to (300, 300),
  // which leaves x 100 to 300 and y 250 to 300 to hit. The first probe at y 300 sits right on the
  // mask's top edge, which counts as inside.
  MakeImage("Item", viewport, {-50, 150, 300, 100});  // sticks out on three sides
  EXPECT_EQ(HitName({150, 300}), "Item");
  EXPECT_EQ(HitName({75, 300}), "(none)") << "left of the mask";
  EXPECT_EQ(HitName({150, 330}), "(none)") << "above the mask";
  EXPECT_EQ(HitName({150, 150}), "Viewport");

  viewport->GetComponent<RectMask2D>()->SetEnabled(false);
  EXPECT_EQ(HitName({75, 300}), "Item");
}

TEST_F(Raycast, HitsFollowCanvasScaling) {
  Canvas::SetScreenSize({1440, 2560});
  MakeImage("Corner", ui.canvas, {0, 0, 100, 100});  // 200×200 screen pixels
  // The points are screen pixels, not canvas units: 190 / 2 = 95 falls within the 100-wide
  // element, 210 / 2 = 105 does not.
  EXPECT_EQ(HitName({190, 190}), "Corner");
  EXPECT_EQ(HitName({210, 100}), "(none)");
}

}  // namespace
