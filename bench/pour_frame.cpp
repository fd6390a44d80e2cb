// The busiest stretch of a real pour: the shipped gameplay scene and level,
// a 6 s hold released, then frames measured from 1.5 s into the pour while
// drops fall, the water surface rises and splashes, the pile shrinks and the
// gauge climbs. Logic and physics only (no renderer is installed). Reports
// the median and the worst frame over the stretch, and the live drops at its
// end; four pours give 720 frames, and the "max" row the worst of them all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "BenchGame.h"
#include "FrameTimes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/stage/BallContainer.h"
#include "game/gameplay/PopupIngame.h"
#include "game/progress/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/GameSetup.h"

namespace {

constexpr int FPS = 60;
constexpr float HOLD_SECONDS = 6;
constexpr int MEASURED_FRAMES = 180;
constexpr int POURS = 4;

struct PourStage : BenchGame {
  PourStage() : BenchGame("brimble-bench-pour") {
    LoadGame();
    Frames(2);

    UserData& user = UserData::Instance();
    user.tutorialCompleted = true;
    user.currentCategory = 1;
    user.currentLevel = 3;
    Brimble::instance->Init();
    Frames(FPS);

    engine::Input::NewFrame();
    engine::Input::InjectTouchDown({360, 640});
    world.Step();
    Frames(static_cast<int>(HOLD_SECONDS * FPS));
    engine::Input::NewFrame();
    engine::Input::InjectTouchUp();
    world.Step();
    Frames(FPS * 3 / 2 + FPS * 7 / 10);  // past the flash and the drops' fall
  }
};

void BM_PourFrame(benchmark::State& state) {
  PourStage stage;
  PopupIngame* session = PopupIngame::Current();
  FrameTimes frames;
  for (auto _ : state) {
    engine::Input::NewFrame();
    frames.Measure([&] { stage.world.Step(); });
  }
  frames.Report(state);
  state.counters["live_drops"] = session && session->liquidSource ? session->liquidSource->particleCount() : 0;
  state.counters["balls"] = session && session->ballContainer ? session->ballContainer->GetChildCount() : 0;
}
BENCHMARK(BM_PourFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(MEASURED_FRAMES)
    ->Repetitions(POURS)
    ->ComputeStatistics("max", [](const std::vector<double>& values) {
      return *std::max_element(values.begin(), values.end());
    });

}  // namespace

BENCHMARK_MAIN();
