/*
 * Tests the pile of balls that stands for elapsed hold time, the two oscillators that shake with
 * it, and the path built from a faucet's number. SetMaxTime fixes how many balls a container can
 * show, so it comes before SetEnlapseTime, which shows the balls for a given time and hides the
 * others for reuse. The pile tests drive a bare container in a small world, while the test of a
 * growing shake plays a level through finger input, because the growth depends on that level's
 * maximum hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/gameplay/PopupIngame.h"
#include "game/stage/BallContainer.h"
#include "game/stage/FaucetItem.h"
#include "game/stage/SwingObject.h"
#include "testing/TestSupport.h"
#include "testing/game/PourFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// A container as the stage holds it: the oscillator on the parent, the ball
// template (hidden) beside the container.
struct ContainerStage {
  // Members are initialised in the order they are declared, so the world is there before the
  // objects, and box before the component and children that are given it.
  engine::World world;
  GameObject* box = GameObject::Create("Box");
  SwingObject* swing = box->AddComponent<SwingObject>();
  GameObject* ballTemplate = [this] {
    GameObject* t = GameObject::Create("BallTemplate", box);
    t->SetActive(false);
    return t;
  }();
  BallContainer* container = GameObject::Create("Balls", box)->AddComponent<BallContainer>();
};

TEST(BallContainer, MaxTimeGivesBallCountAndLogsIt) {
  ContainerStage stage;
  struct Case {
    float maxTime;
    int balls;
    const char* line;
  };
  // Counts do not scale from one case to another: 3 s gives 138 balls, but 6 s gives 277 and not
  // 276.
  for (const Case& c : {Case{3.0f, 138, "SetMaxTime => maxTime: 3 -- maxNumBall: 138"},
                        Case{3.2f, 148, "SetMaxTime => maxTime: 3.2 -- maxNumBall: 148"},
                        Case{6.0f, 277, "SetMaxTime => maxTime: 6 -- maxNumBall: 277"}}) {
    testing_support::LogCapture log;
    stage.container->SetMaxTime(c.maxTime);
    EXPECT_EQ(stage.container->maxNumBall, c.balls) << c.maxTime;
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
  }
}

TEST(BallContainer, FirstBallsFollowTheLayout) {
  ContainerStage stage;
  stage.container->SetMaxTime(3.2f);
  stage.container->SetEnlapseTime(6 * BallContainer::BALL_DELTA_TIME);
  ASSERT_EQ(stage.container->GetChildCount(), 6);
  struct Expected {
    float y, scale;
  };
  // The gaps between balls shrink from 0.75 to 0.25, 0.125 and then 0.05. The scale stays at 0.2
  // for four balls and then grows by 0.0075 a ball, to 0.2075 and 0.215.
  const Expected layout[] = {{11.5f, 0.2f},   {10.75f, 0.2f},     {10.5f, 0.2f},
                             {10.375f, 0.2f}, {10.325f, 0.2075f}, {10.275f, 0.215f}};
  for (int i = 0; i < 6; ++i) {
    engine::Transform* ball = stage.container->gameObject()->GetChild(i)->transform();
    EXPECT_NEAR(ball->localPosition().x, 0, 1e-6) << "ball " << i;
    EXPECT_NEAR(ball->localPosition().y, layout[i].y, 1e-5) << "ball " << i;
    EXPECT_NEAR(ball->localPosition().z, 0.01f * i, 1e-6) << "ball " << i;
    EXPECT_NEAR(ball->localScale().x, layout[i].scale, 1e-6) << "ball " << i;
    EXPECT_NEAR(ball->localScale().y, layout[i].scale, 1e-6) << "ball " << i;
  }
}

TEST(BallContainer, ElapsedTimeIsClampedToTheContainer) {
  ContainerStage stage;
  stage.container->SetMaxTime(3.0f);
  struct Case {
    float seconds;
    int shown;
  };
  for (const Case& c : {Case{-1.0f, 0}, Case{0.0f, 0}, Case{1.5f, 69}, Case{3.0f, 138}, Case{10.0f, 138}}) {
    stage.container->SetEnlapseTime(c.seconds);
    EXPECT_EQ(stage.container->GetChildCount(), c.shown) << c.seconds << " s";
    int active = 0;
    // GetChildCount counts shown balls only, so it is checked against the active flags; childCount
    // below includes hidden balls.
    for (GameObject* ball : stage.container->gameObject()->children()) active += ball->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, c.shown) << c.seconds << " s";
  }
  // The pile is rebuilt every frame from the balls it already has.
  EXPECT_EQ(stage.container->gameObject()->childCount(), 138);
}

// Counts the times a ball is shown or hidden.
class VisibilityChanges : public engine::Behaviour {
  ENGINE_COMPONENT(VisibilityChanges)

 public:
  explicit VisibilityChanges(int* count = nullptr) : count_(count) {}
  // Both handlers write through the pointer unchecked, so a component that gets enabled must have
  // been given a counter.
  void OnEnable() override { ++*count_; }
  void OnDisable() override { ++*count_; }

 private:
  int* count_;
};

TEST(BallContainer, AFrameOfTheSamePileShowsOrHidesOnlyTheBallsAtItsTop) {
  ContainerStage stage;
  int changes = 0;
  // This must come before the first ball is made: the balls copy the template, pointer included,
  // and so all add to the same int. The template itself stays hidden and adds nothing.
  stage.ballTemplate->AddComponent<VisibilityChanges>(&changes);
  stage.container->SetMaxTime(3.0f);
  stage.container->SetEnlapseTime(1.5f);
  ASSERT_EQ(stage.container->GetChildCount(), 69);
  struct Case {
    float seconds;
    int shown, changes;
  };
  const float ball = BallContainer::BALL_DELTA_TIME;
  // Each case starts from the pile the one before it left: 69 to 69 changes nothing, 69 to 71
  // shows two, 71 to 69 hides two, and 69 to 0 hides all 69. Hiding and showing the whole pile
  // again would count 138 in the first case.
  for (const Case& c : {Case{1.5f, 69, 0}, Case{1.5f + 2 * ball, 71, 2}, Case{1.5f, 69, 2}, Case{0, 0, 69}}) {
    changes = 0;
    stage.container->SetEnlapseTime(c.seconds);
    EXPECT_EQ(stage.container->GetChildCount(), c.shown) << c.seconds << " s";
    EXPECT_EQ(changes, c.changes) << c.seconds << " s";
  }
}

// A pile reached through other piles, or after balls were shown or hidden
// one by one, is the pile a fresh container lays out.
TEST(BallContainer, APileIsTheSameWhateverCameBefore) {
  const float ball = BallContainer::BALL_DELTA_TIME;
  std::vector<std::pair<Vec3, Vec3>> layout;  // position and scale of each ball
  {
    // The block ends this stage and its world before the cases build their own; layout holds
    // copies of the values, so it outlives the balls.
    ContainerStage fresh;
    fresh.container->SetMaxTime(3.0f);
    fresh.container->SetEnlapseTime(40 * ball);
    for (GameObject* shown : fresh.container->gameObject()->children())
      layout.emplace_back(shown->transform()->localPosition(), shown->transform()->localScale());
  }
  ASSERT_EQ(layout.size(), 40u);
  struct Case {
    const char* before;
    std::function<void(BallContainer&)> steps;
  };
  const Case cases[] = {
      {"a taller pile", [&](BallContainer& c) { c.SetEnlapseTime(60 * ball); }},
      {"a lower pile", [&](BallContainer& c) { c.SetEnlapseTime(10 * ball); }},
      {"a ball hidden inside it",
       [&](BallContainer& c) {
         c.SetEnlapseTime(40 * ball);
         // This leaves a gap at slot 5 with balls shown above it, so the next update has to fill
         // the gap and not just add a ball at the top.
         c.RemoveChildAt(5);
       }},
      {"balls added on top",
       [&](BallContainer& c) {
         // 38 + 3 = 41 balls, one more than the final pile, so the update must hide the last and
         // keep the added balls 38 and 39 where a fresh pile has them.
         c.SetEnlapseTime(38 * ball);
         c.AddChild();
         c.AddChild();
         c.AddChild();
       }},
      {"an emptied container",
       [&](BallContainer& c) {
         c.SetEnlapseTime(50 * ball);
         c.RemoveAllChildren();
       }},
  };
  for (const Case& c : cases) {
    ContainerStage stage;
    stage.container->SetMaxTime(3.0f);
    c.steps(*stage.container);
    stage.container->SetEnlapseTime(40 * ball);
    EXPECT_EQ(stage.container->GetChildCount(), 40) << c.before;
    GameObject* balls = stage.container->gameObject();
    for (int i = 0; i < balls->childCount(); ++i) {
      GameObject* shown = balls->GetChild(i);
      // Slots from 40 up exist only where a taller pile came before, such as 60 balls in the first
      // case, and they must be hidden.
      ASSERT_EQ(shown->activeSelf(), i < 40) << c.before << ", ball " << i;
      if (i >= 40) continue;
      EXPECT_EQ(shown->transform()->localPosition(), layout[i].first) << c.before << ", ball " << i;
      EXPECT_EQ(shown->transform()->localScale(), layout[i].second) << c.before << ", ball " << i;
    }
  }
}

TEST(BallContainer, RemovingFromAnEmptyOrHiddenSlotChangesNothing) {
  ContainerStage stage;
  stage.container->RemoveLastChild();
  EXPECT_EQ(stage.container->GetChildCount(), 0);
  // A removal that finds nothing to hide leaves isIncreasing at 1; the real removal below turns it
  // to 0.
  EXPECT_EQ(stage.container->isIncreasing, 1);

  stage.container->AddChild();
  stage.container->AddChild();
  stage.container->RemoveChildAt(0);
  stage.container->RemoveChildAt(0);  // already hidden
  EXPECT_EQ(stage.container->GetChildCount(), 1);
  EXPECT_EQ(stage.container->isIncreasing, 0);
  // Only slots 0 and 1 exist, so this index is past the end and is ignored.
  stage.container->RemoveChildAt(7);
  EXPECT_EQ(stage.container->GetChildCount(), 1);
}

TEST(BallContainer, StopShakeStillsBothOscillators) {
  ContainerStage stage;
  GameObject* faucetObject = GameObject::Create("Faucet");
  auto* faucet = faucetObject->AddComponent<SwingObject>();
  stage.container->SetFaucet(faucet);
  stage.container->StartShake(2);
  stage.world.Step(30);
  EXPECT_GT(faucet->speed, 0);
  EXPECT_GT(stage.swing->speed, 0);
  stage.container->StopShake();
  stage.world.Step(30);
  EXPECT_EQ(faucet->speed, 0) << "a stopped shake must not go on";
  EXPECT_EQ(stage.swing->speed, 0);
}

// The fixture's first level with a maximum hold of 6 s.
void AddSixSecondLevel(testing_support::GameHarness& game) {
  pour_fixture::AddContent(game);
  std::string table = pour_fixture::MasterTable();
  std::string::size_type cup = table.find("\t10\tCup");
  // A fatal assertion returns only from this helper, so after a failure the caller goes on until
  // its own check of BALL_MAX_TIME stops it.
  ASSERT_NE(cup, std::string::npos);
  // Three characters, the tab and "10", become a tab and "6"; the tab before "Cup" stays, so the
  // columns keep their places.
  table.replace(cup, 3, "\t6");
  game.AddContent("Categories/Cat0000.tsv", table);
  game.AddContent("ABTest/Cat0000Easy.tsv", table);
}

TEST(BallContainer, ShakeGrowsForHalfTheMaximumHoldThenHolds) {
  testing_support::GameHarness game;
  AddSixSecondLevel(game);
  game.Start();
  pour_fixture::StartLevel(game, 1);
  ASSERT_FLOAT_EQ(game.session()->BALL_MAX_TIME, 6);
  BallContainer* container = game.session()->ballContainer.Get();
  ASSERT_NE(container, nullptr);

  game.FingerDown();
  // Growth lasts half of the 6 s hold, so 1.5 s is half of the 3 s growth and gives half of the
  // full speed of about 300.
  game.Seconds(1.5f);
  ASSERT_TRUE(container->faucet);
  ASSERT_TRUE(container->ball);
  EXPECT_NEAR(container->faucet->speed, 150, 10) << "halfway through the growth";

  game.Seconds(1.5f);
  float speed = container->ball->speed;
  float faucetAmplitude = container->faucet->amplitude.x;
  float ballAmplitude = container->ball->amplitude.x;
  EXPECT_GT(speed, 295);
  EXPECT_LT(speed, 300);
  EXPECT_GT(faucetAmplitude, 9.8f);
  EXPECT_LT(faucetAmplitude, 10);
  EXPECT_NEAR(ballAmplitude, faucetAmplitude * 0.004f, 1e-5);

  game.Seconds(0.9f);  // 3.9 s into the hold
  // Exact equality holds because nothing grows after 3 s. The hold is still below 6 s here, so the
  // pour has not reached its maximum.
  EXPECT_EQ(container->ball->speed, speed);
  EXPECT_EQ(container->faucet->speed, speed);
  EXPECT_EQ(container->faucet->amplitude.x, faucetAmplitude);

  game.FingerUp();
  EXPECT_EQ(container->ball->speed, 0);
  EXPECT_EQ(container->faucet->speed, 0);
}

TEST(SwingObject, SwingsAroundItsRestPositionAndSettlesWhenStill) {
  engine::World world;
  GameObject* object = GameObject::Create("Swing");
  object->transform()->SetLocalPosition({1, 2, 3});
  auto* swing = object->AddComponent<SwingObject>();
  swing->amplitude = {0.5f, 0.25f, 0};
  swing->speed = 3;
  swing->applyPercent = 0.5f;
  for (int frame = 0; frame < 40; ++frame) {
    world.Step();
    // The phase is the time since startup times speed times applyPercent, 3 * 0.5 = 1.5.
    // applyPercent does not scale the amplitude, so x stays within 0.5 to 1.5 and y within 1.75 to
    // 2.25. The time is read after Step to match the frame just run.
    float wave = std::sin(engine::Time::realtimeSinceStartup() * 1.5f);
    Vec3 at = object->transform()->localPosition();
    ASSERT_NEAR(at.x, 1 + 0.5f * wave, 1e-4) << "frame " << frame;
    ASSERT_NEAR(at.y, 2 + 0.25f * wave, 1e-4) << "frame " << frame;
    ASSERT_FLOAT_EQ(at.z, 3);
  }
  EXPECT_NE(object->transform()->localPosition(), Vec3(1, 2, 3)) << "it moved at all";
  swing->speed = 0;
  world.Step();
  EXPECT_EQ(object->transform()->localPosition(), Vec3(1, 2, 3));
}

TEST(FaucetItem, TemplatePathHasAtLeastThreeDigits) {
  EXPECT_EQ(FaucetItem::TemplatePath(0), "Faucets/Faucet_000");
  EXPECT_EQ(FaucetItem::TemplatePath(7), "Faucets/Faucet_007");
  EXPECT_EQ(FaucetItem::TemplatePath(12), "Faucets/Faucet_012");
  EXPECT_EQ(FaucetItem::TemplatePath(1234), "Faucets/Faucet_1234");
}

}  // namespace
