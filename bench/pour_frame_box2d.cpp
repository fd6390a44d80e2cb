// bench/pour_frame on Box2D alone, as a program without the engine would
// write it. The real pour is played to the start of its stretch (PourStage.h)
// and its physics copied into a fresh b2World and plain arrays: every body
// (the picture's one-sided outline loop, the water surface's box and its
// trigger columns) with its fixtures, pose and settings, the layer of each
// fixture as its category; the live drops with their velocities and
// lifetimes; the faucet's spout, speed, lifetime, rate, gravity and bounce.
// The game then plays the stretch unmeasured, to record which bodies each
// frame places where (the surface rising) and how many balls the pile shows
// at its end (pictures without bodies: neither benchmark does physics for
// them). The engine is gone before the frames are measured; each runs the
// fixed steps of 0.02 s due at 60 frames a second, placing the recorded bodies
// before its step, then moves and casts every drop and emits new ones from
// the stream's seed. Its frame time is the yardstick of bench/pour_frame; the
// counters match that benchmark's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BareDrops.h"
#include "FrameTimes.h"
#include "PourStage.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/stage/BallContainer.h"

namespace {

using namespace pour_stage;
using bare_drops::Drop;
using bare_drops::Turn;

constexpr double FRAME_SECONDS = 1.0 / FRAMES_PER_SECOND;
constexpr double FIXED_STEP = 0.02;
constexpr double TIME_TOLERANCE = 1e-6;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// Box2D's categories are 16 bits: layers above cannot be one.
constexpr int CATEGORY_BITS = 16;

// Frames of 1/60 s and the fixed steps due in each.
struct FrameClock {
  double time, fixedTime;

  int Advance() {
    time += FRAME_SECONDS;
    int steps = 0;
    for (; fixedTime + FIXED_STEP <= time + TIME_TOLERANCE; ++steps) fixedTime += FIXED_STEP;
    return steps;
  }
};

// A cone pointing along the faucet: drops leave across a segment of half
// width `radius`, spread by `angle` degrees either way.
struct Spout {
  b2Vec2 origin;
  float rotation, radius, angle;
  float speed, lifetime, rate;
  std::size_t maxDrops;
};

// Why the twin cannot pour what this stream pours, or empty.
std::string UncopiedSetting(const engine::ParticleSystem& stream) {
  if (!stream.emission.enabled) return "a stream that does not emit";
  if (!stream.collision.enabled || stream.collision.collidesWithTriggers) return "drops that do not collide as cast";
  if (stream.collision.collidesWith >> CATEGORY_BITS) return "a stream colliding with layers above 15";
  if (!stream.shape.enabled || stream.shape.shapeType != engine::ParticleShapeType::Cone ||
      stream.shape.rotation != 0 || stream.shape.position != engine::Vec2{})
    return "a spout that is not a cone at the faucet";
  if (stream.main.startSpeed.min != stream.main.startSpeed.max ||
      stream.main.startLifetime.min != stream.main.startLifetime.max ||
      stream.main.startSize.min != stream.main.startSize.max || stream.main.randomColor)
    return "drops drawn with more random picks than the spout's";
  const float stretchSeconds = static_cast<float>(MEASURED_FRAMES) / FRAMES_PER_SECOND;
  if (!stream.emission.bursts.empty() || stream.main.duration < stretchSeconds)
    return "an emission that bursts or starts a new cycle within the stretch";
  return {};
}

struct BarePour {
  struct BodyMove {
    b2Body* body;
    b2Vec2 position;
    float angle;
  };

  b2World world;
  FrameClock clock;
  Spout spout;
  bare_drops::DropCollision collision;
  b2Vec2 dropGravity;
  std::mt19937 rng{DROP_SEED};
  std::vector<Drop> drops;
  double emitTime, emissionDebt = 0;
  b2Body* surface = nullptr;
  // Per frame of the stretch, the bodies the game placed before its step.
  std::vector<std::vector<BodyMove>> moves;
  // The balls the game's pile shows at the stretch's end: pictures, which no physics work touches.
  int pileAtEnd = 0;
  int frame = 0;
  std::string error;

  explicit BarePour(PourStage& stage)
      : world(PourStage::PhysicsWorld().GetGravity()),
        clock{engine::Time::timeAsDouble(), FIXED_STEP * std::round(engine::Time::fixedTime() / FIXED_STEP)} {
    engine::ParticleSystem* stream = stage.Stream();
    if (!stream || !stage.session || !stage.session->ballContainer) {
      error = "no pour to copy";
      return;
    }
    error = UncopiedSetting(*stream);
    if (!error.empty()) return;
    std::vector<b2Body*> copies = CopyBodies(stage);
    CopyStream(*stream);
    Record(stage, copies);
  }

  static std::vector<b2Body*> EngineBodies() {
    std::vector<b2Body*> bodies;
    for (b2Body* body = PourStage::PhysicsWorld().GetBodyList(); body; body = body->GetNext()) bodies.push_back(body);
    return bodies;
  }

  // Each body of the game's world again, fixtures and all, in the same order.
  std::vector<b2Body*> CopyBodies(const PourStage& stage) {
    const b2Body* surfaceBody = stage.SurfaceBody();
    std::vector<b2Body*> copies;
    for (b2Body* body : EngineBodies()) {
      b2BodyDef def;
      def.type = body->GetType();
      def.position = body->GetPosition();
      def.angle = body->GetAngle();
      def.linearVelocity = body->GetLinearVelocity();
      def.angularVelocity = body->GetAngularVelocity();
      def.linearDamping = body->GetLinearDamping();
      def.angularDamping = body->GetAngularDamping();
      def.gravityScale = body->GetGravityScale();
      def.allowSleep = body->IsSleepingAllowed();
      def.awake = body->IsAwake();
      def.fixedRotation = body->IsFixedRotation();
      def.bullet = body->IsBullet();
      def.enabled = body->IsEnabled();
      b2Body* copy = world.CreateBody(&def);
      if (body == surfaceBody) surface = copy;
      for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const engine::GameObject* owner = engine::PhysicsScene::ColliderOf(fixture)->gameObject();
        if (owner->layer() >= CATEGORY_BITS) error = "a fixture on a layer above 15";
        b2FixtureDef fixtureDef;
        fixtureDef.shape = fixture->GetShape();
        fixtureDef.density = fixture->GetDensity();
        fixtureDef.friction = fixture->GetFriction();
        fixtureDef.restitution = fixture->GetRestitution();
        fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
        fixtureDef.isSensor = fixture->IsSensor();
        fixtureDef.filter.categoryBits = static_cast<std::uint16_t>(1u << owner->layer());
        copy->CreateFixture(&fixtureDef);
      }
      if (body->GetType() == b2_dynamicBody) {
        b2MassData mass;
        body->GetMassData(&mass);
        copy->SetMassData(&mass);
      }
      copies.push_back(copy);
    }
    return copies;
  }

  void CopyStream(const engine::ParticleSystem& stream) {
    const engine::Transform* faucet = stream.transform();
    const engine::Vec2 origin = faucet->position().xy();
    spout = {.origin = {origin.x, origin.y},
             .rotation = faucet->rotation(),
             .radius = stream.shape.radius,
             .angle = stream.shape.angle,
             .speed = stream.main.startSpeed.min,
             .lifetime = stream.main.startLifetime.min,
             .rate = std::max(stream.emission.rateOverTime, 0.0f),
             .maxDrops = static_cast<std::size_t>(std::max(stream.main.maxParticles, 0))};
    collision = {static_cast<std::uint16_t>(stream.collision.collidesWith), stream.collision.dampen,
                 stream.collision.bounce, stream.collision.lifetimeLoss, stream.collision.minKillSpeed};
    dropGravity = stream.main.gravityModifier * world.GetGravity();
    for (const engine::Particle& p : stream.particles())
      drops.push_back(
          {{p.position.x, p.position.y}, {p.velocity.x, p.velocity.y}, p.remainingLifetime, p.startLifetime});
    emitTime = stream.time();
  }

  // Plays the stretch in the game, keeping where it puts the bodies it
  // places; dynamic bodies the steps move by themselves.
  void Record(PourStage& stage, const std::vector<b2Body*>& copies) {
    const std::vector<b2Body*> bodies = EngineBodies();
    FrameClock expected = clock;
    for (int i = 0; i < MEASURED_FRAMES; ++i) {
      std::vector<b2Transform> before;
      for (const b2Body* body : bodies) before.push_back(body->GetTransform());
      stage.Frame();
      expected.Advance();
      if (EngineBodies() != bodies) {
        error = "the game adds or removes bodies within the stretch";
        return;
      }
      if (std::abs(engine::Time::fixedTime() - expected.fixedTime) > FIXED_STEP / 2) {
        error = "the bare clock is out of step with the game's";
        return;
      }
      const engine::ParticleSystem& stream = *stage.Stream();
      const float rate = std::max(stream.emission.rateOverTime, 0.0f);
      if (rate != spout.rate || stream.main.startLifetime.min != spout.lifetime) {
        error = "the stream's rate or lifetime changes within the stretch";
        return;
      }
      std::vector<BodyMove>& moved = moves.emplace_back();
      for (std::size_t k = 0; k < bodies.size(); ++k) {
        if (bodies[k]->GetType() == b2_dynamicBody) continue;
        const b2Transform& now = bodies[k]->GetTransform();
        if (now.p != before[k].p || now.q.s != before[k].q.s || now.q.c != before[k].q.c)
          moved.push_back({copies[k], now.p, bodies[k]->GetAngle()});
      }
    }
    pileAtEnd = stage.session->ballContainer->GetChildCount();
  }

  void Frame() {
    const int steps = clock.Advance();
    for (int i = 0; i < steps; ++i) {
      if (i == 0 && frame < static_cast<int>(moves.size()))
        for (const BodyMove& move : moves[frame]) move.body->SetTransform(move.position, move.angle);
      world.Step(static_cast<float>(FIXED_STEP), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    }
    const float seconds = static_cast<float>(FRAME_SECONDS);
    for (Drop& drop : drops) bare_drops::MoveDrop(world, collision, dropGravity, drop, seconds);
    Emit(seconds);
    std::erase_if(drops, [](const Drop& drop) { return drop.remaining <= 0; });
    ++frame;
  }

  // New drops spread over the frame, each moved for the rest of it.
  void Emit(float seconds) {
    const double from = emitTime, to = emitTime + seconds;
    emissionDebt += spout.rate * (to - from);
    const int count = static_cast<int>(std::floor(emissionDebt + TIME_TOLERANCE));
    emissionDebt = std::max(0.0, emissionDebt - count);
    for (int i = 0; i < count; ++i) Spawn(static_cast<float>(to - (from + (to - from) * (i + 1) / count)));
    emitTime = to;
  }

  void Spawn(float advance) {
    if (drops.size() >= spout.maxDrops) return;
    std::uniform_real_distribution<float> unit(0, 1);
    b2Vec2 across(spout.radius * (2 * unit(rng) - 1), 0);
    b2Vec2 direction = Turn({0, 1}, spout.angle * (2 * unit(rng) - 1));
    drops.push_back({spout.origin + Turn(across, spout.rotation), spout.speed * Turn(direction, spout.rotation),
                     spout.lifetime, spout.lifetime});
    if (advance > 0) bare_drops::MoveDrop(world, collision, dropGravity, drops.back(), advance);
  }
};

void BM_PourFrameOnBox2D(benchmark::State& state) {
  std::unique_ptr<BarePour> pour;
  {
    PourStage stage;
    pour = std::make_unique<BarePour>(stage);
  }
  if (!pour->error.empty()) {
    state.SkipWithError(pour->error.c_str());
    return;
  }
  FrameTimes frames;
  for (auto _ : state) frames.Measure([&] { pour->Frame(); });
  frames.Report(state);
  double heights = 0;
  for (const Drop& drop : pour->drops) heights += drop.position.y;
  state.counters["live_drops"] = static_cast<double>(pour->drops.size());
  state.counters["mean_drop_y"] = pour->drops.empty() ? 0 : heights / static_cast<double>(pour->drops.size());
  state.counters["balls"] = pour->pileAtEnd;
  if (pour->surface) state.counters["surface_y"] = pour->surface->GetPosition().y;
  state.counters["bodies"] = pour->world.GetBodyCount();
}
BENCHMARK(BM_PourFrameOnBox2D)->Apply(TimesPourStretches);

}  // namespace

BENCHMARK_MAIN();
