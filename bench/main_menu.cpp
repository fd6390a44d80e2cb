// The idle main menu of the shipped gameplay scene, as a player waiting on it
// sees it: the scrolling background, the big picture's animation, its water
// surface kicked by falling drops and drawn by its own camera into a masked
// picture, the pulsing start caption. Logic (input, physics, updates,
// sequences) and drawing on the software GL are measured apart; each reports
// the median and the worst frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchGame.h"
#include "FrameTimes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "game/GameSetup.h"

namespace {

constexpr int WIDTH = BenchGame::WIDTH;
constexpr int HEIGHT = BenchGame::HEIGHT;
constexpr int FPS = 60;
constexpr int MEASURED_FRAMES = 300;

struct IdleMenu : BenchGame {
  IdleMenu() : BenchGame("brimble-bench-menu") {
    LoadGame();
    // Past the picture's entrance, with drops already falling.
    Frames(3 * FPS);
  }
};

void BM_MainMenuLogic(benchmark::State& state) {
  IdleMenu menu;
  FrameTimes frames;
  for (auto _ : state) frames.Measure([&] { menu.Frame(); });
  frames.Report(state);
}
BENCHMARK(BM_MainMenuLogic)->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);

void BM_MainMenuDraw(benchmark::State& state) {
  auto window = engine::Window::Open({"bench", WIDTH, HEIGHT, engine::VideoMode::Offscreen});
  IdleMenu menu;
  auto graphics = engine::Graphics::Create(window->sdlWindow());
  if (graphics->IsNull()) {
    state.SkipWithError("no GL context");
    return;
  }
  FrameTimes frames;
  for (auto _ : state) {
    state.PauseTiming();
    menu.Frame();
    state.ResumeTiming();
    frames.Measure([&] {
      graphics->Render();
      graphics->Finish();
    });
  }
  frames.Report(state);
  state.counters["batches"] = graphics->stats().batches;
  state.counters["passes"] = graphics->stats().passes;
}
BENCHMARK(BM_MainMenuDraw)->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);

}  // namespace

BENCHMARK_MAIN();
