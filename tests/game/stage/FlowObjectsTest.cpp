/*
 * Tests the moving parts of the stage: an object that adds a delta to its scale, position or
 * rotation over a duration, and a flow that emits balls and recycles them. Worlds are stepped by
 * hand at 60 steps a second, so step counts stand for times. A mover is set up while its object is
 * inactive, and a flow moves its balls between a live list and a pool as they are spent and needed
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Easing.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/Ball.h"
#include "game/stage/LiquidFlowNew.h"
#include "game/stage/MovingObject.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Adds a MovingObject set up by `setup` before it wakes, as a template would.
MovingObject* AddMover(GameObject* object, void (*setup)(MovingObject&)) {
  object->SetActive(false);
  auto* mover = object->AddComponent<MovingObject>();
  // setup is a plain function pointer, so only lambdas without captures can be passed.
  setup(*mover);
  object->SetActive(true);
  return mover;
}

TEST(MovingObject, ScaleGrowsOnceOverItsDurationAndStays) {
  engine::World world;
  GameObject* object = GameObject::Create("Grower");
  object->transform()->SetLocalScale({2, 3, 1});
  AddMover(object, [](MovingObject& m) {
    m.scaleDelta = {1, 1, 0};
    m.scaleDuration = 2;
  });
  world.Step(60);  // 1 s
  EXPECT_NEAR(object->transform()->localScale().x, 2.5f, 1e-3);
  EXPECT_NEAR(object->transform()->localScale().y, 3.5f, 1e-3);
  world.Step(60);
  EXPECT_NEAR(object->transform()->localScale().x, 3, 1e-3);
  // Two more seconds, a whole further duration: a scale that repeated would have grown past 3 by
  // now.
  world.Step(120);
  EXPECT_EQ(object->transform()->localScale(), Vec3(3, 4, 1)) << "the end value stays";
}

TEST(MovingObject, DelayAndEasingShapeTheScale) {
  engine::World world;
  GameObject* object = GameObject::Create("Eased");
  AddMover(object, [](MovingObject& m) {
    m.scaleDelay = 0.5f;
    m.scaleDelta = {2, 2, 2};
    m.scaleDuration = 1;
    m.scaleEase = engine::EASE_IN_QUAD;
  });
  world.Step(30);
  EXPECT_EQ(object->transform()->localScale(), Vec3(1, 1, 1)) << "still waiting";
  world.Step(30);  // half way
  // Half way through the 1 s duration the quadratic ease gives 0.5 * 0.5 = 0.25 of the delta, so
  // the scale is 1.5. The delay does not count towards the duration.
  EXPECT_NEAR(object->transform()->localScale().x, 1 + 2 * 0.25f, 1e-3);
}

TEST(MovingObject, PositionRepeatsAddingOneDeltaPerCycle) {
  engine::World world;
  GameObject* object = GameObject::Create("Mover", GameObject::Create("Screen"));
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({10, 20});
  AddMover(object, [](MovingObject& m) {
    m.positionDelta = {100, 0, 0};
    m.positionDuration = 1;
  });
  world.Step(30);
  EXPECT_NEAR(rect->anchoredPosition().x, 60, 0.1f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20);
  world.Step(31);  // past the first cycle: the base moved on
  EXPECT_NEAR(rect->anchoredPosition().x, 110, 0.1f);
  world.Step(60);
  // One step moves 100 / 60, about 1.67, so the tolerance of 2 allows the cycle to be a single
  // frame off.
  EXPECT_NEAR(rect->anchoredPosition().x, 210, 2.0f) << "the second cycle adds another delta";
}

TEST(MovingObject, OscillatingRotationSwingsBothWays) {
  engine::World world;
  GameObject* object = GameObject::Create("Swinger");
  object->transform()->SetLocalRotation(-30);  // kept as 330
  AddMover(object, [](MovingObject& m) {
    m.rotationOscillative = true;
    m.rotationDelta = {0, 0, 20};
    m.rotationDuration = 4;
  });
  // Both start beyond any real angle, so the first sample replaces them.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 120; ++i) {
    world.Step();
    float angle = object->transform()->localRotation();
    low = std::min(low, angle);
    high = std::max(high, angle);
  }
  // The delta is applied to either side of the start: 330 - 20 = 310 and 330 + 20 = 350. Both ends
  // are reached within the 2 s watched, half of rotationDuration.
  EXPECT_NEAR(low, 310, 0.5f);
  EXPECT_NEAR(high, 350, 0.5f);
}

TEST(MovingObject, ZeroDurationLeavesTheObjectAlone) {
  engine::World world;
  GameObject* object = GameObject::Create("Still");
  object->transform()->SetLocalPosition({1, 2, 0});
  // Only the delta is set. Without a duration it must not be applied at all, not even as a jump to
  // (6, 7).
  AddMover(object, [](MovingObject& m) { m.positionDelta = {5, 5, 0}; });
  world.Step(60);
  EXPECT_EQ(object->transform()->localPosition(), Vec3(1, 2, 0));
}

// A flow with a ball template beside the balls it makes.
struct FlowStage {
  engine::World world;
  GameObject* root = GameObject::Create("Flow");
  Ball* templateBall = [this] {
    GameObject* t = GameObject::Create("Ball", root);
    t->SetActive(false);
    return t->AddComponent<Ball>();
  }();
  LiquidFlowNew* flow = root->AddComponent<LiquidFlowNew>();
};

TEST(LiquidFlowNew, SpentBallsGoBackToThePoolAndAreReused) {
  FlowStage stage;
  stage.flow->Flow();
  stage.flow->Flow();
  ASSERT_EQ(stage.flow->listBall.size(), 2u);
  Ball* first = stage.flow->listBall[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->restTime, 4);
  float scale = first->transform()->localScale().x;
  EXPECT_GE(scale, 0.1f);
  EXPECT_LE(scale, 0.25f);
  EXPECT_LE(std::abs(first->transform()->localPosition().x), 0.1f);

  // An x scale this small marks the ball as spent, and the next step hides it and moves it to the
  // pool. The other ball stays live.
  first->transform()->SetLocalScale({0.0005f, 1, 1});
  stage.world.Step();
  ASSERT_EQ(stage.flow->listBall.size(), 1u);
  ASSERT_EQ(stage.flow->poolBall.size(), 1u);
  EXPECT_FALSE(first->gameObject()->activeSelf());

  // Counted after the ball was pooled, so a newly made ball would show up as one more child.
  int objects = stage.root->childCount();
  stage.flow->Flow();
  EXPECT_EQ(stage.root->childCount(), objects) << "the pooled ball is used again";
  EXPECT_TRUE(stage.flow->poolBall.empty());
  EXPECT_EQ(stage.flow->listBall.back().Get(), first);
  EXPECT_GE(first->transform()->localScale().x, 0.1f) << "a reused ball is readied again";
}

TEST(LiquidFlowNew, LiveBallsAreCapped) {
  FlowStage stage;
  // No step runs between the calls, so no ball can return to the pool and the five extra calls
  // must make nothing.
  for (int i = 0; i < LiquidFlowNew::MAX_LIVE_BALLS + 5; ++i) stage.flow->Flow();
  EXPECT_EQ(static_cast<int>(stage.flow->listBall.size()), LiquidFlowNew::MAX_LIVE_BALLS);
  // The extra child is the hidden template, which sits under the same root.
  EXPECT_EQ(stage.root->childCount(), LiquidFlowNew::MAX_LIVE_BALLS + 1);
}

}  // namespace
