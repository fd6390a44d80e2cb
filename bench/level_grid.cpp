// Opening the level grid of a 40-level category, half of it passed, up to its
// first drawn frame: the shipped gameplay scene and pictures, the grid
// screen built from its template (40 cells, their pictures, the soft mask)
// and one frame, through the software GL on an off-screen window (argument
// 1) or the null renderer (0: the game's own share). Between openings the
// grid is hidden and destroyed. The worst opening is the first, which
// decodes the pictures; the median is a later one from the cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchGame.h"
#include "ScreenOpening.h"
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
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"

namespace {

constexpr int WIDTH = BenchGame::WIDTH;
constexpr int HEIGHT = BenchGame::HEIGHT;
constexpr int FPS = 60;
constexpr int LEVELS = 40;
constexpr int PASSED = 20;

std::string FortyLevelCategory() {
  std::string table = "Name\tRequireStars\tRequireCrowns\tComingSoon\nForty\t0\t0\t0\nLevel\tRealID\n0\t0\n";
  for (int n = 1; n <= LEVELS; ++n) table += std::to_string(n) + "\t" + std::to_string(n) + "\n";
  return table;
}

constexpr const char* SCRATCH = "brimble-bench-level-grid";

struct GridStage : BenchGame {
  std::unique_ptr<engine::Window> window = engine::Window::Open({"bench", WIDTH, HEIGHT, engine::VideoMode::Offscreen});
  std::unique_ptr<engine::Graphics> graphics;

  explicit GridStage(bool gl) : BenchGame(SCRATCH, {std::filesystem::temp_directory_path() / SCRATCH / "content"}) {
    std::filesystem::create_directories(root / "content/Categories");
    std::ofstream(root / "content/Categories/Cat0001.tsv") << FortyLevelCategory();
    LoadGame();
    Frames(2);
    graphics = gl ? engine::Graphics::Create(window->sdlWindow()) : engine::Graphics::CreateNull(WIDTH, HEIGHT);
    graphics->AttachTo(world);

    UserData& user = UserData::Instance();
    user.tutorialCompleted = true;
    // Not the day's first session: no daily reward comes over the grid.
    user.lastDate = UserData::GetNow();
    user.numSessionInDay = 1;
    for (int n = 1; n <= PASSED; ++n) user.UpdateLevelInfo(1, n, 1 + n % 3, n % 4 == 0);
    user.currentCategory = 1;
    Brimble::instance->ShowPopup(Brimble::POPUP_CATEGORIES);
    Frames(FPS);
  }
};

void BM_OpenLevelGrid(benchmark::State& state) {
  const bool gl = state.range(0) == 1;
  GridStage stage(gl);
  if (gl && stage.graphics->IsNull()) {
    state.SkipWithError("no GL context");
    return;
  }
  MeasureScreenOpening(state, stage, Brimble::POPUP_LEVEL, Brimble::POPUP_CATEGORIES);
}
BENCHMARK(BM_OpenLevelGrid)->Arg(1)->Arg(0)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
