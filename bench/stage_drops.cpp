// The busiest frame of a pour: 600 live drops falling into a picture's
// outline (a one-sided loop traced from its alpha), bouncing off it and the
// balls of the pump container, over a row of water triggers. Logic and
// physics only, nothing drawn. Reports each frame's wall time; the counter
// "median_ms" and "worst_ms" summarise the measured frames, "inside_vase" how many
// drops the outline holds, "awake_balls" how many balls still move at the end.
// bench/stage_drops_box2d does the same work on Box2D alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "DropStage.h"
#include "FrameTimes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/sprite/Sprite.h"

using namespace engine;

namespace {

using namespace drop_stage;

struct Stage {
  World world;
  ParticleSystem* drops = nullptr;
  std::vector<Rigidbody2D*> balls;

  Stage() {
    GameObject* shape = GameObject::Create("Shape");
    shape->SetLayer(LAYER_LIQUID);
    shape->AddComponent<PolygonCollider2D>(VaseSprite());

    GameObject* water = GameObject::Create("Water");
    for (int i = 0; i < TRIGGER_COLUMNS; ++i) {
      // Shaped while inactive, as the game's water makes its triggers.
      GameObject* column = GameObject::Create("Trigger", water);
      column->SetActive(false);
      Vec2 at = TriggerPosition(i);
      column->transform()->SetPosition({at.x, at.y, 0});
      column->transform()->SetLocalScale({TRIGGER_WIDTH, 1, 1});
      auto* box = column->AddComponent<BoxCollider2D>();
      box->SetIsTrigger(true);
      box->SetOffset(TRIGGER_OFFSET);
      column->SetActive(true);
    }

    GameObject* container = GameObject::Create("Container");
    container->transform()->SetPosition({CUP.x, CUP.y, 0});
    container->AddComponent<PolygonCollider2D>()->SetPaths({CupPath()});
    for (int i = 0; i < BALLS; ++i) {
      GameObject* ball = GameObject::Create("Ball", container);
      Vec2 at = BallOffset(i);
      ball->transform()->SetLocalPosition({at.x, at.y, 0});
      balls.push_back(ball->AddComponent<Rigidbody2D>());
      ball->AddComponent<CircleCollider2D>(BALL_RADIUS);
    }

    GameObject* faucet = GameObject::Create("Faucet");
    faucet->transform()->SetPosition({FAUCET.x, FAUCET.y, 0});
    faucet->transform()->SetRotation(FAUCET_ROTATION);
    drops = faucet->AddComponent<ParticleSystem>();
    drops->SetRandomSeed(DROP_SEED);
    drops->main.startLifetime = DROP_LIFETIME;
    drops->main.startSpeed = MinMax(DROP_MIN_SPEED, DROP_MAX_SPEED);
    drops->main.startSize = DROP_SIZE;
    drops->main.gravityModifier = 1;
    drops->main.maxParticles = MAX_DROPS;
    drops->shape.radius = SPOUT_RADIUS;
    drops->shape.angle = SPOUT_ANGLE;
    drops->emission.rateOverTime = DROPS_PER_SECOND;
    drops->collision.enabled = true;
    drops->collision.collidesWith = 1u << LAYER_LIQUID;
    drops->collision.dampen = DROP_DAMPEN;
    drops->collision.bounce = DROP_BOUNCE;

    // Fill up to the steady state before measuring.
    while (drops->particleCount() < WARM_DROPS) world.Step();
  }
};

void BM_StageFrameWith600Drops(benchmark::State& state) {
  Stage stage;
  FrameTimes frames;
  for (auto _ : state) frames.Measure([&] { stage.world.Step(); });
  frames.Report(state);
  state.counters["live_drops"] = stage.drops->particleCount();
  // Drops held by the outline rather than fallen through it.
  state.counters["inside_vase"] =
      static_cast<double>(std::count_if(stage.drops->particles().begin(), stage.drops->particles().end(),
                                        [](const Particle& p) { return InsideVase(p.position); }));
  state.counters["awake_balls"] = static_cast<double>(
      std::count_if(stage.balls.begin(), stage.balls.end(), [](const Rigidbody2D* ball) { return ball->IsAwake(); }));
}
BENCHMARK(BM_StageFrameWith600Drops)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
