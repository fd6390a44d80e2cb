#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr int STEPS_PER_SECOND = 60;
// Box2D lets a body sleep after half a second at rest; a pile this size
// settles well within this.
constexpr int SETTLE_FRAMES = 4 * STEPS_PER_SECOND;

// A square cup holding rows of small balls dropped in a loose grid.
struct Pile {
  World world;
  GameObject* cup = GameObject::Create("Cup");
  std::vector<Rigidbody2D*> balls;

  explicit Pile(int count) {
    cup->transform()->SetPosition({0, 4, 0});
    cup->AddComponent<PolygonCollider2D>()->SetPaths({{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}});
    for (int i = 0; i < count; ++i) AddBall({-0.9f + 0.15f * (i % 12), -0.9f + 0.15f * (i / 12)});
  }

  Rigidbody2D* AddBall(Vec2 local) {
    GameObject* ball = GameObject::Create("Ball", cup);
    ball->transform()->SetLocalPosition({local.x, local.y, 0});
    ball->AddComponent<CircleCollider2D>(0.06f);
    return balls.emplace_back(ball->AddComponent<Rigidbody2D>());
  }

  int Awake() const {
    return static_cast<int>(std::count_if(balls.begin(), balls.end(), [](Rigidbody2D* b) { return b->IsAwake(); }));
  }
  // The frame in which the last ball fell asleep, or -1 when some ball is
  // still awake after `frames`.
  int FramesUntilAsleep(int frames) {
    for (int frame = 1; frame <= frames; ++frame) {
      world.Step();
      if (Awake() == 0) return frame;
    }
    return -1;
  }
  std::vector<std::uint64_t> Stamps() const {
    std::vector<std::uint64_t> stamps;
    for (Rigidbody2D* ball : balls) stamps.push_back(ball->transform()->changeStamp());
    return stamps;
  }
};

TEST(RestingPile, FallsAsleepAndThenLeavesItsTransformsAlone) {
  Pile pile(138);
  ASSERT_EQ(pile.Awake(), 138);
  EXPECT_NE(pile.FramesUntilAsleep(SETTLE_FRAMES), -1) << pile.Awake() << " balls still awake";

  std::vector<std::uint64_t> before = pile.Stamps();
  std::vector<Vec3> positions;
  for (Rigidbody2D* ball : pile.balls) positions.push_back(ball->transform()->position());
  pile.world.Step(STEPS_PER_SECOND);
  EXPECT_EQ(pile.Stamps(), before) << "a sleeping pile writes no transform";
  EXPECT_EQ(pile.Awake(), 0);
  for (std::size_t i = 0; i < pile.balls.size(); ++i)
    EXPECT_EQ(pile.balls[i]->transform()->position(), positions[i]) << "ball " << i;
}

TEST(RestingPile, ABallDroppedOnItWakesItAndItSleepsAgain) {
  Pile pile(60);
  ASSERT_NE(pile.FramesUntilAsleep(SETTLE_FRAMES), -1);
  pile.AddBall({0, 0.8f});
  pile.world.Step(STEPS_PER_SECOND / 2);
  // The new ball has landed by now and pushed its neighbours.
  EXPECT_GT(pile.Awake(), 1);
  EXPECT_NE(pile.FramesUntilAsleep(SETTLE_FRAMES), -1) << pile.Awake() << " balls still awake";
}

TEST(RestingPile, MovingTheCupWakesTheBallsAndTakesThemAlong) {
  Pile pile(60);
  ASSERT_NE(pile.FramesUntilAsleep(SETTLE_FRAMES), -1);
  Vec3 first = pile.balls[0]->transform()->position();
  pile.cup->transform()->SetPosition({0.5f, 4, 0});
  pile.world.Step();
  EXPECT_EQ(pile.Awake(), 60);
  EXPECT_NEAR(pile.balls[0]->position().x, first.x + 0.5f, 0.02f) << "the balls moved with their cup";
  EXPECT_NE(pile.FramesUntilAsleep(SETTLE_FRAMES), -1) << pile.Awake() << " balls still awake";
}

}  // namespace
