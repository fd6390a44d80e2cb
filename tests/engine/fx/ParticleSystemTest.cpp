/*
 * Checks particle emission, playback and collision by stepping a World and looking at the live
 * particles. MakeEmitter gives a system that emits nothing by itself, and a test then switches on
 * only what it needs: a rate, bursts, or a direct Emit. Speeds, distances and times are chosen so
 * that counts and positions can be worked out by hand. The collision tests add colliders, and two
 * of them also use HitLog to see who was told of a hit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/sprite/Sprite.h"

using namespace engine;

namespace {

// The default rate of a World, so Step(FPS) is one second. The tests leave the target frame rate
// alone.
constexpr int FPS = 60;

// Emits nothing by itself and keeps particles for a long time.
ParticleSystem* MakeEmitter(const std::string& name = "emitter") {
  GameObject* object = GameObject::Create(name);
  auto* system = object->AddComponent<ParticleSystem>();
  system->main.startLifetime = 100;
  system->main.startSpeed = 0;
  system->emission.rateOverTime = 0;
  return system;
}

struct RateCase {
  float rate;
  int frames;
  int expected;
};

TEST(ParticleEmission, RateOverTimeEmitsThatManyPerSecond) {
  // Fractions of a particle carry over between frames: 7.5 per second is 0.125 a frame, which
  // makes 15 in 120 frames. At 1 per second 59 frames reach only 59/60, so nothing has come out
  // yet.
  const RateCase cases[] = {{200, FPS, 200}, {10, FPS / 2, 5}, {7.5f, 2 * FPS, 15}, {0, FPS, 0}, {1, FPS - 1, 0}};
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.rate);
    World world;
    ParticleSystem* system = MakeEmitter();
    system->emission.rateOverTime = c.rate;
    world.Step(c.frames);
    EXPECT_EQ(system->particleCount(), c.expected);
  }
}

TEST(ParticleEmission, BurstsFireAtTheirTimesAndRepeatEachCycle) {
  World world;
  ParticleSystem* system = MakeEmitter();
  system->main.duration = 1;
  // The fields are time, count, cycles and interval. The second burst fires 5 particles at 0.5,
  // 0.6 and 0.7 s, so one cycle gives 30 + 15 = 45, and the restart at 1 s adds 30 more.
  system->emission.bursts = {{0, 30, 1, 0}, {0.5f, 5, 3, 0.1f}};
  world.Step(20);  // t = 0.33
  EXPECT_EQ(system->particleCount(), 30);
  world.Step(20);  // t = 0.67: 0.5 and 0.6 have fired
  EXPECT_EQ(system->particleCount(), 40);
  world.Step(15);  // t = 0.92
  EXPECT_EQ(system->particleCount(), 45);
  world.Step(15);  // t = 1.17: the next cycle began with the first burst again
  EXPECT_EQ(system->particleCount(), 75);
}

TEST(ParticleEmission, MaxParticlesCapsTheLiveCount) {
  World world;
  ParticleSystem* system = MakeEmitter();
  system->main.maxParticles = 50;
  system->emission.rateOverTime = 1000;
  world.Step(FPS);
  EXPECT_EQ(system->particleCount(), 50);
}

TEST(ParticlePlayback, StopLetsLiveParticlesFinish) {
  World world;
  ParticleSystem* system = MakeEmitter();
  system->main.startLifetime = 0.5f;
  system->emission.rateOverTime = 100;
  world.Step(FPS);
  // 100 per second living 0.5 s settle at about 50; births and deaths that share a frame account
  // for the tolerance.
  EXPECT_NEAR(system->particleCount(), 50, 2);

  system->Stop();
  EXPECT_FALSE(system->isEmitting());
  EXPECT_TRUE(system->isPlaying());  // until the last one dies
  world.Step(FPS / 4);
  EXPECT_GT(system->particleCount(), 0);
  // With the 15 frames before, 32 frames or 0.53 s have passed since Stop, more than the lifetime
  // of the youngest particle.
  world.Step(FPS / 4 + 2);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());

  system->Play();
  world.Step(FPS / 10);
  // 6 frames at 100 per second give exactly 10, so nothing is left over from the time before Stop.
  EXPECT_EQ(system->particleCount(), 10);
}

TEST(ParticlePlayback, ClearEmissionSwitchAndDeactivation) {
  World world;
  ParticleSystem* system = MakeEmitter();
  system->emission.rateOverTime = 60;
  world.Step(30);
  system->Clear();
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying());

  system->emission.enabled = false;
  world.Step(30);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying());
  system->emission.enabled = true;
  world.Step(30);
  // 30 frames at 60 per second give 30, so the time spent with emission off is not made up for. A
  // backlog would have given 60.
  EXPECT_EQ(system->particleCount(), 30);

  system->gameObject()->SetActive(false);
  // Deactivating drops the particles at once, without a Step, unlike Stop, which lets them live
  // out their time.
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
  system->gameObject()->SetActive(true);  // plays on awake again
  EXPECT_TRUE(system->isPlaying());
}

TEST(ParticlePlayback, OneCycleWithoutLoopingEnds) {
  World world;
  ParticleSystem* system = MakeEmitter();
  system->main.looping = false;
  system->main.duration = 1;
  system->main.startLifetime = 0.25f;
  system->emission.rateOverTime = 20;
  world.Step(FPS + FPS / 5);  // 1.2 s: emission ended at 1 s
  EXPECT_FALSE(system->isEmitting());
  // The total is 1.3 s. The last particle left by 1 s and lived 0.25 s, so the system ends on its
  // own without a call to Stop.
  world.Step(FPS / 10);  // every particle is older than 0.25 s now
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
}

TEST(ParticleEmission, ShapeAndSpeedSetWhereAndHowParticlesLeave) {
  World world;
  ParticleSystem* system = MakeEmitter();
  system->transform()->SetPosition({2, 3, 0});
  system->transform()->SetRotation(90);  // local up points to world -x
  system->main.startSpeed = 4;
  system->shape.angle = 0;
  system->shape.radius = 0.5f;
  // Emit works at once and no frame is stepped, so the positions read below are still the starting
  // points.
  system->Emit(20);
  ASSERT_EQ(system->particleCount(), 20);
  for (const Particle& p : system->particles()) {
    EXPECT_NEAR(p.velocity.x, -4, 1e-4);
    EXPECT_NEAR(p.velocity.y, 0, 1e-4);
    EXPECT_NEAR(p.position.x, 2, 1e-4);  // on the base segment across the direction
    EXPECT_LE(std::abs(p.position.y - 3), 0.5f + 1e-4);
  }
  system->Clear();
  system->shape.shapeType = ParticleShapeType::Circle;
  system->shape.radius = 1;
  system->Emit(20);
  ASSERT_EQ(system->particleCount(), 20) << "Clear left none behind";
  for (const Particle& p : system->particles()) {
    Vec2 offset = p.position - Vec2{2, 3};
    EXPECT_LE(offset.Length(), 1 + 1e-4);
    EXPECT_NEAR(p.velocity.Length(), 4, 1e-3);
    // Close to the centre the offset is too short to give a reliable direction, so those particles
    // are checked for speed only.
    if (offset.Length() > 0.01f) {
      EXPECT_GT(Vec2::Dot(offset, p.velocity), 0);  // outwards
    }
  }
}

// Notes every OnParticleCollision its object hears, by the other object's name.
class HitLog : public Behaviour {
  ENGINE_COMPONENT(HitLog)

 public:
  explicit HitLog(std::vector<std::string>* log = nullptr) : log_(log) {}
  void OnParticleCollision(GameObject& other) override { log_->push_back(other.name()); }

 private:
  std::vector<std::string>* log_;
};

// The drop falls 1.5 units at speed 5 and hits after 0.3 s. Without a bounce it would be at 2 - 5
// * 0.5 = -0.5 when the half second ends. The two runs differ only in whether the mask holds the
// ground's layer, 3.
TEST(ParticleCollision, BouncesOnlyOffLayersItCollidesWithAndTellsBothSides) {
  for (bool mayCollide : {true, false}) {
    SCOPED_TRACE(mayCollide ? "collides with the ground's layer" : "other layers only");
    World world;
    std::vector<std::string> groundLog, emitterLog;
    GameObject* ground = GameObject::Create("ground");
    ground->SetLayer(3);
    ground->AddComponent<BoxCollider2D>(Vec2{10, 1});  // top at y = 0.5
    ground->AddComponent<HitLog>(&groundLog);

    ParticleSystem* drops = MakeEmitter("faucet");
    drops->gameObject()->AddComponent<HitLog>(&emitterLog);
    drops->transform()->SetPosition({0, 2, 0});
    drops->transform()->SetRotation(180);  // pointing down
    drops->shape.angle = 0;
    drops->shape.radius = 0;
    drops->main.startSpeed = 5;
    drops->main.startLifetime = 4;
    drops->collision.enabled = true;
    drops->collision.collidesWith = mayCollide ? (1u << 3) : (1u << 5);
    drops->collision.dampen = 0.5f;
    drops->collision.bounce = 1;
    drops->collision.lifetimeLoss = 0.25f;
    // A single particle, so one hit makes exactly one entry in both logs.
    drops->Emit(1);
    world.Step(FPS / 2);  // it reaches the ground's top after 0.3 s

    ASSERT_EQ(drops->particleCount(), 1);
    const Particle& drop = drops->particles()[0];
    if (mayCollide) {
      EXPECT_NEAR(drop.velocity.y, 2.5f, 1e-3);   // reversed, then half the speed lost
      EXPECT_NEAR(drop.position.y, 1.0f, 0.05f);  // 0.2 s back up at 2.5
      // The loss is a share of the starting lifetime, 0.25 * 4 = 1, not of what was left at the
      // hit: that would be about 0.93 and fall outside the tolerance.
      EXPECT_NEAR(drop.remainingLifetime, 4 - 0.5f - 1, 0.02f);
      EXPECT_EQ(groundLog, std::vector<std::string>{"faucet"});
      EXPECT_EQ(emitterLog, std::vector<std::string>{"ground"});
    } else {
      EXPECT_NEAR(drop.position.y, -0.5f, 0.05f);
      EXPECT_TRUE(groundLog.empty());
      EXPECT_TRUE(emitterLog.empty());
    }
  }
}

TEST(ParticleCollision, TriggersAreCrossedUnlessDropsAreToldToHitThem) {
  for (bool hitTriggers : {false, true}) {
    SCOPED_TRACE(hitTriggers ? "told to hit triggers" : "by default");
    World world;
    std::vector<std::string> areaLog;
    GameObject* area = GameObject::Create("area");
    auto* box = area->AddComponent<BoxCollider2D>(Vec2{10, 1});  // top at y = 0.5
    box->SetIsTrigger(true);
    area->AddComponent<HitLog>(&areaLog);

    ParticleSystem* drops = MakeEmitter("faucet");
    drops->transform()->SetPosition({0, 2, 0});
    drops->transform()->SetRotation(180);
    drops->shape.angle = 0;
    drops->shape.radius = 0;
    drops->main.startSpeed = 5;
    drops->main.startLifetime = 4;
    drops->collision.enabled = true;
    // The only difference between the two runs; the layer mask keeps its default.
    drops->collision.collidesWithTriggers = hitTriggers;
    drops->Emit(1);
    world.Step(FPS / 2);

    ASSERT_EQ(drops->particleCount(), 1);
    // The drop starts downwards and gravityModifier is not set, so an upward speed can only come
    // from a bounce.
    EXPECT_EQ(drops->particles()[0].velocity.y > 0, hitTriggers) << "bounced";
    EXPECT_EQ(areaLog.size(), hitTriggers ? 1u : 0u);
  }
}

TEST(ParticleCollision, DropsPouredIntoAPictureStayInsideItsOutline) {
  World world;
  // A 1 x 1 unit opaque square picture: its outline is a loop that lets
  // drops in from outside and holds them once inside.
  auto texture = Texture::Filled("square", 100, 100, Color::White());
  GameObject* shape = GameObject::Create("shape");
  shape->AddComponent<PolygonCollider2D>(Sprite::Create(texture));

  ParticleSystem* drops = MakeEmitter();
  drops->transform()->SetPosition({0, 1.5f, 0});
  drops->transform()->SetRotation(180);
  drops->shape.radius = 0.3f;
  drops->shape.angle = 5;
  drops->main.startSpeed = 1;
  drops->main.gravityModifier = 1;
  drops->main.startLifetime = 10;
  drops->emission.rateOverTime = 200;
  drops->collision.enabled = true;
  // Dampening and a weak bounce take speed away at a hit, so the drops can come to rest within the
  // 2 s that follow.
  drops->collision.dampen = 0.5f;
  drops->collision.bounce = 0.3f;
  world.Step(FPS / 2);
  drops->Stop();
  world.Step(2 * FPS);

  // 200 per second for half a second are 100 drops. With a lifetime of 10 s none dies before the
  // check, so a lower count would mean that drops were lost.
  ASSERT_EQ(drops->particleCount(), 100);
  for (const Particle& p : drops->particles()) {
    EXPECT_LT(std::abs(p.position.x), 0.5f);
    // A drop that leaked through the bottom would keep falling under gravity, so this bound
    // catches it.
    EXPECT_GT(p.position.y, -0.5f);
    EXPECT_LT(p.position.y, -0.4f);  // settled on the bottom
  }
}

}  // namespace
