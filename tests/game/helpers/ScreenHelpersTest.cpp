/*
 * Exercises the helpers that move and measure screen elements, and the conversion of Unix time.
 * The flight tests start a sequence on one object that moves another, then step the world by hand
 * and compare positions with the curve worked out in the test. The rectangle tests build elements
 * from plain world rectangles and check the bounds and overlaps derived from them. Each test that
 * needs objects makes its world first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/Easing.h"
#include "engine/nrbf/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "game/helpers/DateHelpers.h"
#include "game/helpers/FlyTo.h"
#include "game/helpers/RectHelpers.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Adds no behaviour of its own; it is there to carry the sequences, on a different object from the
// one that flies.
class Runner : public engine::Behaviour {
  ENGINE_COMPONENT(Runner)
};

// An element whose rect spans `area` in world units (no parent, pivot at the
// lower-left corner).
RectTransform* Element(engine::Rect area) {
  auto* rect = GameObject::Create("Element")->AddComponent<RectTransform>();
  rect->SetPivot({0, 0});
  rect->SetAnchoredPosition({area.x, area.y});
  rect->SetSizeDelta({area.width, area.height});
  return rect;
}

// At 50 frames a second every frame runs exactly one fixed step.
struct FlyStage {
  FlyStage() { engine::Time::SetTargetFrameRate(50); }
  // Members are built in declaration order, so the world exists before the two objects are created
  // in it; the constructor body sets the frame rate after all three.
  engine::World world;
  Runner* runner = GameObject::Create("Runner")->AddComponent<Runner>();
  RectTransform* element = Element({10, 20, 5, 5});
};

// The sequence finishes inside StartSequence: the target is reached and the handle is no longer
// running without a single world step.
TEST(FlyTo, ZeroDurationSetsTheTargetAtOnce) {
  FlyStage stage;
  engine::SequenceHandle fly = stage.runner->StartSequence(MyUtils::FlyTo(stage.element, {-40, 70}, 0, -1));
  EXPECT_EQ(stage.element->anchoredPosition(), Vec2(-40, 70));
  EXPECT_FALSE(stage.runner->IsSequenceRunning(fly));
}

TEST(FlyTo, FollowsTheCurveOneFixedStepAtATime) {
  struct Case {
    int easing;
    float (*k)(float);
  };
  // A flight of 0.1 s takes five fixed steps of 0.02 s. With the quadratic curve, step 2 gives k =
  // 0.4 * 0.4 = 0.16, so the element is at (26, 4). The unknown easing 99 is expected to move
  // linearly.
  for (const Case& c :
       {Case{engine::EASING_LINEAR, [](float t) { return t; }},
        Case{engine::EASE_IN_QUAD, [](float t) { return t * t; }}, Case{99, [](float t) { return t; }}}) {
    FlyStage stage;
    engine::SequenceHandle fly = stage.runner->StartSequence(MyUtils::FlyTo(stage.element, {110, -80}, 0.1f, c.easing));
    for (int step = 0; step < 5; ++step) {
      float k = c.k(step / 5.0f);
      EXPECT_NEAR(stage.element->anchoredPosition().x, 10 + 100 * k, 1e-3) << "easing " << c.easing << " step " << step;
      EXPECT_NEAR(stage.element->anchoredPosition().y, 20 - 100 * k, 1e-3) << "easing " << c.easing << " step " << step;
      stage.world.Step();
    }
    // Compared exactly, unlike the steps before: the flight has to end on the target itself, not
    // within rounding of it.
    EXPECT_EQ(stage.element->anchoredPosition(), Vec2(110, -80)) << "easing " << c.easing;
    stage.world.Step();
    EXPECT_FALSE(stage.runner->IsSequenceRunning(fly));
  }
}

// A flight of 1 s would need 50 steps, so being over after three shows that the loss of the
// element ended it. The runner is still alive, so its own end cannot be the cause.
TEST(FlyTo, EndsQuietlyWhenTheElementIsDestroyed) {
  FlyStage stage;
  engine::SequenceHandle fly = stage.runner->StartSequence(MyUtils::FlyTo(stage.element, {0, 0}, 1, -1));
  GameObject::Destroy(stage.element->gameObject());
  stage.world.Step(3);
  EXPECT_FALSE(stage.runner->IsSequenceRunning(fly));
}

TEST(GetDateTimeFromUNIXTime, CountsMillisecondsFromTheUnixEpochInUtc) {
  using engine::DateTime;
  using engine::DateTimeKind;
  EXPECT_EQ(MyUtils::GetDateTimeFromUNIXTime(86400000), DateTime::FromCivil(1970, 1, 2, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(MyUtils::GetDateTimeFromUNIXTime(0), DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(MyUtils::GetDateTimeFromUNIXTime(-86400000), DateTime::FromCivil(1969, 12, 31, 0, 0, 0, DateTimeKind::Utc));
  // Ticks are 100 ns, 10,000 to the millisecond, so the fraction survives: 1.5 ms is 15,000 ticks.
  EXPECT_EQ(MyUtils::GetDateTimeFromUNIXTime(1.5).ticks, DateTime::UNIX_EPOCH_TICKS + 15'000);
  // A server stamp keeps its milliseconds.
  EXPECT_EQ(MyUtils::GetDateTimeFromUNIXTime(1766448000123.0).ticks,
            DateTime::FromCivil(2025, 12, 23, 0, 0, 0, DateTimeKind::Utc).ticks + 123 * 10'000);
}

TEST(WorldRect, SpansTheElementsWorldCorners) {
  engine::World world;
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({100, 200, 0});
  parent->transform()->SetLocalScale({2, 0.5f, 1});
  RectTransform* element = Element({10, 20, 30, 40});
  // With false the element keeps its local numbers and takes on the parent's scale and offset: x =
  // 100 + 2 * 10 = 120, y = 200 + 0.5 * 20 = 210, and the size 30 by 40 becomes 60 by 20.
  element->gameObject()->SetParent(parent, false);
  engine::Rect bounds = MyUtils::WorldRect(*element);
  EXPECT_NEAR(bounds.x, 120, 1e-3);
  EXPECT_NEAR(bounds.y, 210, 1e-3);
  EXPECT_NEAR(bounds.width, 60, 1e-3);
  EXPECT_NEAR(bounds.height, 20, 1e-3);
}

TEST(Overlaps, ComparesWorldRectangles) {
  engine::World world;
  struct Case {
    const char* name;
    engine::Rect a, b;
    bool overlaps, overlapsInverse;
  };
  // Sharing an edge is not an overlap. A negative size puts the far edge before the near one: x 10
  // with width -10 covers 0 to 10, which meets 2 to 5 only when inverse rectangles are allowed.
  const Case cases[] = {
      {"crossing", {0, 0, 10, 10}, {5, 5, 10, 10}, true, true},
      {"inside", {0, 0, 10, 10}, {2, 2, 1, 1}, true, true},
      {"touching edges", {0, 0, 10, 10}, {10, 0, 10, 10}, false, false},
      {"apart", {0, 0, 10, 10}, {0, 30, 10, 10}, false, false},
      {"negative width spanning b", {10, 0, -10, 10}, {2, 2, 3, 3}, false, true},
      {"negative height spanning b", {0, 10, 10, -10}, {2, 2, 3, 3}, false, true},
  };
  for (const Case& c : cases) {
    RectTransform* a = Element(c.a);
    RectTransform* b = Element(c.b);
    EXPECT_EQ(MyUtils::Overlaps(*a, *b), c.overlaps) << c.name;
    EXPECT_EQ(MyUtils::Overlaps(*a, *b, true), c.overlapsInverse) << c.name << " (inverse allowed)";
    EXPECT_EQ(MyUtils::Overlaps(*b, *a, true), c.overlapsInverse) << c.name << " (inverse allowed, swapped)";
  }
}

}  // namespace
