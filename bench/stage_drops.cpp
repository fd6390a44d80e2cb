// The busiest frame of a pour: 600 live drops falling into a picture's
// outline (a one-sided loop traced from its alpha), bouncing off it and the
// balls of the pump container, over a row of water triggers. Logic and
// physics only, nothing drawn. Reports each frame's wall time; the counter
// "median_ms" and "worst_ms" summarise the measured frames, "inside_vase" how many
// drops the outline holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

constexpr int LAYER_LIQUID = 8;
constexpr float DROPS_PER_SECOND = 200;
constexpr float DROP_LIFETIME = 3;  // 200 a second for 3 seconds: 600 live

// A 512 x 512 vase: a round belly with a narrow neck, concave at the waist.
std::shared_ptr<Sprite> VaseSprite() {
  constexpr int SIZE = 512;
  std::vector<std::uint8_t> rgba(SIZE * SIZE * 4, 0);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      float cx = x + 0.5f - SIZE / 2.0f, cy = y + 0.5f - 200;
      bool belly = cx * cx + cy * cy <= 190.0f * 190.0f;
      float neckHalfWidth = 60 + 40 * std::abs(std::sin((y - 380) / 40.0f));
      bool neck = y >= 340 && y < 500 && std::abs(cx) <= neckHalfWidth;
      if (belly || neck) rgba[(static_cast<std::size_t>(y) * SIZE + x) * 4 + 3] = 255;
    }
  return Sprite::Create(std::make_shared<Texture>("vase", SIZE, SIZE, std::move(rgba)));
}

struct Stage {
  World world;
  ParticleSystem* drops = nullptr;

  Stage() {
    GameObject* shape = GameObject::Create("Shape");
    shape->SetLayer(LAYER_LIQUID);
    shape->AddComponent<PolygonCollider2D>(VaseSprite());

    // The liquid surface's trigger columns, five per unit as the game lays them.
    GameObject* water = GameObject::Create("Water");
    for (int i = 0; i < 100; ++i) {
      GameObject* column = GameObject::Create("Trigger", water);
      column->transform()->SetPosition({-10 + (i + 0.5f) * 0.2f, -1.5f, 0});
      column->transform()->SetLocalScale({0.2f, 1, 1});
      auto* box = column->AddComponent<BoxCollider2D>();
      box->SetIsTrigger(true);
      box->SetOffset({0, -0.5f});
    }

    // Balls of the pump container, resting in a cup of their own.
    GameObject* container = GameObject::Create("Container");
    container->transform()->SetPosition({0, 4, 0});
    container->AddComponent<PolygonCollider2D>()->SetPaths({{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}});
    for (int i = 0; i < 138; ++i) {
      GameObject* ball = GameObject::Create("Ball", container);
      ball->transform()->SetLocalPosition({-0.9f + 0.15f * (i % 12), -0.9f + 0.15f * (i / 12), 0});
      ball->AddComponent<Rigidbody2D>();
      ball->AddComponent<CircleCollider2D>(0.06f);
    }

    GameObject* faucet = GameObject::Create("Faucet");
    faucet->transform()->SetPosition({0, 2.8f, 0});
    faucet->transform()->SetRotation(180);
    drops = faucet->AddComponent<ParticleSystem>();
    drops->SetRandomSeed(7);
    drops->main.startLifetime = DROP_LIFETIME;
    drops->main.startSpeed = MinMax(1, 2);
    drops->main.startSize = 0.08f;
    drops->main.gravityModifier = 1;
    drops->main.maxParticles = 1000;
    drops->shape.radius = 0.15f;
    drops->shape.angle = 8;
    drops->emission.rateOverTime = DROPS_PER_SECOND;
    drops->collision.enabled = true;
    drops->collision.collidesWith = 1u << LAYER_LIQUID;
    drops->collision.dampen = 0.75f;
    drops->collision.bounce = 0.5f;

    // Fill up to the steady state before measuring.
    while (drops->particleCount() < 590) world.Step();
  }
};

void BM_StageFrameWith600Drops(benchmark::State& state) {
  Stage stage;
  FrameTimes frames;
  for (auto _ : state) frames.Measure([&] { stage.world.Step(); });
  frames.Report(state);
  state.counters["live_drops"] = stage.drops->particleCount();
  // Drops held by the outline rather than fallen through it.
  state.counters["inside_vase"] = static_cast<double>(std::count_if(
      stage.drops->particles().begin(), stage.drops->particles().end(),
      [](const Particle& p) { return std::abs(p.position.x) < 2.56f && std::abs(p.position.y) < 2.56f; }));
}
BENCHMARK(BM_StageFrameWith600Drops)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
