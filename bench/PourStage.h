#pragma once
// The stretch of a real pour that bench/pour_frame measures and its bare
// Box2D twin bench/pour_frame_box2d copies: the shipped gameplay scene and
// level (category 1, level 3), a 6 s hold released, then the frames from
// 1.5 s into the pour while drops fall from the faucet, bounce off the
// picture's outline and the water surface rises. There the faucet's stream
// starts a new cycle from a known seed, so both pour the same drops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Input.h"
#include "game/gameplay/PopupIngame.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/stage/Water.h"

namespace pour_stage {

constexpr int FRAMES_PER_SECOND = 60;
constexpr float HOLD_SECONDS = 6;
constexpr int MEASURED_FRAMES = 180;
constexpr int POURS = 4;
constexpr std::uint32_t DROP_SEED = 11;

// Both pour benchmarks time the stretch alike: its frames once per pour, and
// the worst pour as the "max" row.
inline void TimesPourStretches(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)
      ->Iterations(MEASURED_FRAMES)
      ->Repetitions(POURS)
      ->ComputeStatistics(
          "max", [](const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); });
}

struct PourStage : BenchGame {
  PourStage() : BenchGame("brimble-bench-pour") {
    LoadGame();
    Frames(2);

    UserData& user = UserData::Instance();
    user.tutorialCompleted = true;
    user.currentCategory = 1;
    user.currentLevel = 3;
    Brimble::instance->Init();
    Frames(FRAMES_PER_SECOND);

    engine::Input::NewFrame();
    engine::Input::InjectTouchDown({360, 640});
    world.Step();
    Frames(static_cast<int>(HOLD_SECONDS * FRAMES_PER_SECOND));
    engine::Input::NewFrame();
    engine::Input::InjectTouchUp();
    world.Step();
    Frames(FRAMES_PER_SECOND * 3 / 2 + FRAMES_PER_SECOND * 7 / 10);  // past the flash and the drops' fall

    session = PopupIngame::Current();
    if (engine::ParticleSystem* stream = Stream()) {
      stream->SetRandomSeed(DROP_SEED);
      stream->Stop();  // the live drops stay; Play starts the cycle and its emission afresh
      stream->Play();
    }
  }

  engine::ParticleSystem* Stream() const { return session ? session->liquidSource.Get() : nullptr; }

  static b2World& PhysicsWorld() { return engine::PhysicsScene::ForCurrentWorld()->world(); }

  // The body of the water surface's own collider, which the rising surface moves.
  b2Body* SurfaceBody() const {
    const engine::GameObject* surface = session && session->liquidSolid ? session->liquidSolid->gameObject() : nullptr;
    for (b2Body* body = PhysicsWorld().GetBodyList(); body; body = body->GetNext())
      for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (engine::PhysicsScene::ColliderOf(fixture)->gameObject() == surface) return body;
    return nullptr;
  }

  PopupIngame* session = nullptr;
};

}  // namespace pour_stage
