// bench/stage_drops on Box2D alone, as a program without the engine would
// write it: the same vase loops, trigger boxes, cup and balls with the same
// settings, the same drops (seed, spout, speeds, bounces) each cast as a
// segment against the vase's one-sided loops, the same 60 frames a second
// with fixed steps of 0.02 s. Its frame time is the yardstick of
// bench/stage_drops; the counters match that benchmark's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "BareDrops.h"
#include "DropStage.h"
#include "FrameTimes.h"
#include "engine/physics/OutlineTracer.h"

namespace {

using namespace drop_stage;
using bare_drops::Drop;
using bare_drops::Turn;

constexpr bare_drops::DropCollision DROP_COLLISION{1u << LAYER_LIQUID, DROP_DAMPEN, DROP_BOUNCE};

constexpr double FRAME_SECONDS = 1.0 / 60;
// A frame is shorter than a step, so some frames run no step: six frames cover 0.1 s and run five
// steps, the first of the six running none.
constexpr double FIXED_STEP = 0.02;
// Absorbs rounding in the summed doubles, so a step due exactly at a frame's end, such as the
// fifth at 0.1 s, isn't put off by a frame.
constexpr double TIME_TOLERANCE = 1e-6;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float BALL_ANGULAR_DAMPING = 0.05f;
constexpr float BALL_FRICTION = 0.4f;
constexpr float BALL_MASS = 1;

struct BareStage {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> balls;
  std::vector<Drop> drops;
  std::mt19937 rng{DROP_SEED};
  double time = 0, fixedTime = 0, emissionDebt = 0;

  // Builds the scenery and the balls, then runs frames until WARM_DROPS drops are alive, so
  // measuring starts on a busy stage. That loop ends only if emission reaches that count before
  // drops expire.
  BareStage() {
    b2BodyDef still;
    b2Body* vase = world.CreateBody(&still);
    for (const engine::OutlineLoop& loop : engine::TraceSpriteOutline(*VaseSprite())) {
      std::vector<b2Vec2> points;
      for (engine::Vec2 p : loop) points.push_back({p.x, p.y});
      AddLoop(*vase, points, 1u << LAYER_LIQUID);
    }

    for (int i = 0; i < TRIGGER_COLUMNS; ++i) {
      engine::Vec2 at = TriggerPosition(i);
      b2BodyDef def;
      def.position = {at.x, at.y};
      b2PolygonShape box;
      // SetAsBox takes half extents, so the box is TRIGGER_WIDTH wide and 1 high; the x offset is
      // counted in widths.
      box.SetAsBox(TRIGGER_WIDTH / 2, 0.5f, {TRIGGER_OFFSET.x * TRIGGER_WIDTH, TRIGGER_OFFSET.y}, 0);
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.isSensor = true;
      world.CreateBody(&def)->CreateFixture(&fixture);
    }

    b2BodyDef cupDef;
    cupDef.position = {CUP.x, CUP.y};
    b2Body* cup = world.CreateBody(&cupDef);
    std::vector<b2Vec2> cupPoints;
    for (engine::Vec2 p : CupPath()) cupPoints.push_back({p.x, p.y});
    AddLoop(*cup, cupPoints, 1);
    for (int i = 0; i < BALLS; ++i) {
      engine::Vec2 at = BallOffset(i);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {CUP.x + at.x, CUP.y + at.y};
      def.angularDamping = BALL_ANGULAR_DAMPING;
      b2Body* ball = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = BALL_RADIUS;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1;
      fixture.friction = BALL_FRICTION;
      ball->CreateFixture(&fixture);
      b2MassData mass;
      ball->GetMassData(&mass);
      // Scaling the inertia by the same ratio as the mass keeps the ball turning like a uniform
      // disc. It comes first because it divides by the mass that density 1 gave: going from 0.5 to
      // 1 doubles both.
      mass.I *= BALL_MASS / mass.mass;
      mass.mass = BALL_MASS;
      ball->SetMassData(&mass);
      balls.push_back(ball);
    }

    while (drops.size() < WARM_DROPS) Frame();
  }

  // CreateLoop needs at least three points, and their winding decides which side is solid.
  // CreateFixture clones the shape, so the local chain may go out of scope.
  static void AddLoop(b2Body& body, const std::vector<b2Vec2>& points, std::uint16_t category) {
    b2ChainShape chain;
    chain.CreateLoop(points.data(), static_cast<int32>(points.size()));
    b2FixtureDef fixture;
    fixture.shape = &chain;
    fixture.filter.categoryBits = category;
    body.CreateFixture(&fixture);
  }

  // Steps the world before moving the drops, so they are cast against the bodies' latest
  // positions. New drops come after the move, since Spawn gives each its own share of the frame.
  void Frame() {
    time += FRAME_SECONDS;
    while (fixedTime + FIXED_STEP <= time + TIME_TOLERANCE) {
      fixedTime += FIXED_STEP;
      world.Step(static_cast<float>(FIXED_STEP), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    }
    const float seconds = static_cast<float>(FRAME_SECONDS);
    for (Drop& drop : drops) Move(drop, seconds);
    emissionDebt += DROPS_PER_SECOND * FRAME_SECONDS;
    // Whole drops are emitted and the fraction carries over: at 2.5 a frame the counts run 2, 3,
    // 2, 3. The tolerance can round a count up past the debt, hence the clamp at 0.
    int count = static_cast<int>(std::floor(emissionDebt + TIME_TOLERANCE));
    emissionDebt = std::max(0.0, emissionDebt - count);
    // Spreads the births over the frame: of two drops the first has already flown half a frame,
    // the last none.
    for (int i = 0; i < count; ++i) Spawn(static_cast<float>(FRAME_SECONDS * (1 - (i + 1.0) / count)));
    std::erase_if(drops, [](const Drop& drop) { return drop.remaining <= 0; });
  }

  // At the cap it returns before drawing from rng. Otherwise it draws offset, angle and speed in
  // that order, which the seeded sequence depends on.
  void Spawn(float advance) {
    if (drops.size() >= static_cast<std::size_t>(MAX_DROPS)) return;
    std::uniform_real_distribution<float> unit(0, 1);
    b2Vec2 local(SPOUT_RADIUS * (2 * unit(rng) - 1), 0);
    b2Vec2 direction = Turn({0, 1}, SPOUT_ANGLE * (2 * unit(rng) - 1));
    float speed = std::uniform_real_distribution<float>(DROP_MIN_SPEED, DROP_MAX_SPEED)(rng);
    Drop drop{Turn(local, FAUCET_ROTATION) + b2Vec2(FAUCET.x, FAUCET.y), speed * Turn(direction, FAUCET_ROTATION),
              DROP_LIFETIME, DROP_LIFETIME};
    drops.push_back(drop);
    if (advance > 0) Move(drops.back(), advance);
  }

  void Move(Drop& drop, float seconds) {
    bare_drops::MoveDrop(world, DROP_COLLISION, world.GetGravity(), drop, seconds);
  }
};

void BM_StageFrameWith600DropsOnBox2D(benchmark::State& state) {
  BareStage stage;
  FrameTimes frames;
  for (auto _ : state) frames.Measure([&] { stage.Frame(); });
  frames.Report(state);
  state.counters["live_drops"] = static_cast<double>(stage.drops.size());
  state.counters["inside_vase"] =
      static_cast<double>(std::count_if(stage.drops.begin(), stage.drops.end(), [](const Drop& d) {
        return InsideVase({d.position.x, d.position.y});
      }));
  state.counters["awake_balls"] = static_cast<double>(
      std::count_if(stage.balls.begin(), stage.balls.end(), [](const b2Body* ball) { return ball->IsAwake(); }));
}
// A fixed count makes each run simulate the same 10 s after the warm-up, however fast the machine
// is.
BENCHMARK(BM_StageFrameWith600DropsOnBox2D)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
