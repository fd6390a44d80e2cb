// Opening the PvP leaderboard of 100,000 entries with the player last, up to
// its first drawn frame: the shipped gameplay scene, the list read from its
// file at start, the screen built from its template with the rows in view
// and the player's footer, and one frame, through the software GL on an
// off-screen window (argument 1) or the null renderer (0: the game's own
// share). Between openings the screen goes back to the main menu.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "ScreenOpening.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"

namespace {

constexpr int ENTRIES = 100000;
constexpr int FPS = 60;

struct BoardStage : BenchGame {
  std::unique_ptr<engine::Window> window = engine::Window::Open({"bench", WIDTH, HEIGHT, engine::VideoMode::Offscreen});
  std::unique_ptr<engine::Graphics> graphics;

  explicit BoardStage(bool gl) : BenchGame("brimble-bench-pvp-leaderboard") {
    UserData& user = UserData::Instance();
    user.tutorialCompleted = true;
    user.lastDate = UserData::GetNow();  // no daily reward over the list
    user.numSessionInDay = 1;
    LBPvPListInfo& list = LBPvPListInfo::Instance();
    for (int i = 0; i < ENTRIES - 1; ++i) {
      auto bot = std::make_unique<LBPvPItemInfo>("bot" + std::to_string(i), "Bot number " + std::to_string(i), "",
                                                 ENTRIES - i, i % 7);
      bot->id = "Bot " + bot->userName;
      list.listItemInfo.push_back(std::move(bot));
    }
    list.UpdateUser(user.UserName(), user.UserDisplayName(), "", user.UserID(), 0, 9);
    list.lastRefreshTime = UserData::GetNow();
    LBPvPListInfo::Save();
    // The game starts again and reads the list from its file.
    LBPvPListInfo::ResetInstance();
    LoadGame();
    Frames(2);
    graphics = gl ? engine::Graphics::Create(window->sdlWindow()) : engine::Graphics::CreateNull(WIDTH, HEIGHT);
    graphics->AttachTo(world);
    Frames(FPS);
  }
};

void BM_OpenPvPLeaderboard(benchmark::State& state) {
  const bool gl = state.range(0) == 1;
  BoardStage stage(gl);
  if (gl && stage.graphics->IsNull()) {
    state.SkipWithError("no GL context");
    return;
  }
  MeasureScreenOpening(state, stage, Brimble::POPUP_PVP_LEADERBOARD, Brimble::POPUP_MAIN_MENU);
}
BENCHMARK(BM_OpenPvPLeaderboard)->Arg(1)->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
