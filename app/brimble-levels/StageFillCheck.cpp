#include "StageFillCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <unistd.h>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/GameSetup.h"
#include "game/content/DataManager.h"
#include "game/content/LevelTables.h"
#include "game/gameplay/PopupIngame.h"
#include "game/gameplay/StageFill.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"

namespace {

constexpr int FPS = 60;

// A master table is played through the filter that selects it; the plain
// master is what a filter without a variant gets.
std::string FilterOf(const std::string& source) {
  for (const MasterVariant& variant : MasterVariants()) {
    if (source == variant.path) return std::string(variant.filter);
  }
  return "shipped";
}

class HeadlessStage {
 public:
  explicit HeadlessStage(const std::vector<std::filesystem::path>& roots) {
    // The game's own log stays in its data folder; only its warnings show.
    engine::SetStderrLevel(engine::LogLevel::Warning);
    engine::Resources::SetRoots(roots);
    engine::Application::SetPersistentDataPath(dataFolder_);
    engine::Screen::SetSize(720, 1280);
    engine::AudioDevice::UseNullBackend();
    InstallGame(world_);
    world_.scenes().LoadScene(GAME_SCENE);
    // A player past the tutorial: the day's reward opens at the start, not
    // over the first pour.
    UserData::Instance().tutorialCompleted = true;
    // The controller's start sequence runs a step a second and may show screens.
    Frames(FPS * 5);
  }
  ~HeadlessStage() { std::filesystem::remove_all(dataFolder_); }

  bool Ready() const { return Brimble::instance != nullptr; }

  StageFillLevel Pour(const std::string& filter, const CheckedLevel& level) {
    StageFillLevel result;
    result.level = level.position;
    result.name = level.data.name;
    DataManager::Instance().InitCategories(filter);
    UserData& user = UserData::Instance();
    user.currentCategory = 0;
    user.currentLevel = level.position;
    // As from a result screen: the last attempt's stage is closed, and the
    // level starts on a new one.
    if (PopupIngame* last = PopupIngame::Current()) {
      last->Show(false);
      Frames(FPS / 3);  // a screen fades out in a quarter of a second
    }
    Brimble::instance->Init();
    Frames(2);
    engine::Ref<PopupIngame> session(PopupIngame::Current());
    if (!session) return result;
    // The hold that fills the shape exactly to its top.
    const int holdFrames = std::max(1, static_cast<int>(std::lround(level.data.GetExactPerfectDuration() * FPS)));
    engine::Input::NewFrame();
    engine::Input::InjectTouchDown({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
    world_.Step();
    Frames(holdFrames - 1);
    engine::Input::NewFrame();
    engine::Input::InjectTouchUp();
    world_.Step();
    // The fill lags the release by the flash and 0.6 s and lasts the hold.
    const int limit = holdFrames + FPS * 2;
    for (int frame = 0; frame < limit && session && session->isDown == PopupIngame::POINTER_UP; ++frame) {
      Frames(1);
      if (!session) break;
      const StageFill fill = MeasureStageFill(*session);
      if (fill.scored <= 0) continue;
      result.measured = true;
      if (fill.Gap() >= result.worstGap) {
        result.worstGap = fill.Gap();
        result.scoredAtWorst = fill.scored;
        result.visibleAtWorst = fill.visible;
      }
      if (session->restTimeLiquid <= 0) break;
    }
    return result;
  }

 private:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine::Input::NewFrame();
      world_.Step();
    }
  }

  std::filesystem::path dataFolder_ =
      std::filesystem::temp_directory_path() / ("brimble-levels-" + std::to_string(::getpid()));
  engine::World world_;
};

}  // namespace

std::vector<StageFillLevel> MeasureStageFills(const std::vector<std::filesystem::path>& roots,
                                              const std::vector<CheckedMaster>& masters, PourSlice slice,
                                              const std::function<void(int, int)>& progress) {
  std::vector<StageFillLevel> results;
  HeadlessStage stage(roots);
  if (!stage.Ready()) return results;
  int all = 0;
  for (const CheckedMaster& master : masters) all += static_cast<int>(master.levels.size());
  const int total = all / slice.parts + (slice.part < all % slice.parts ? 1 : 0);
  int index = 0;
  for (const CheckedMaster& master : masters) {
    const std::string filter = FilterOf(master.source);
    for (const CheckedLevel& level : master.levels) {
      if (index++ % slice.parts != slice.part) continue;
      StageFillLevel measured = stage.Pour(filter, level);
      measured.table = master.source;
      results.push_back(std::move(measured));
      if (progress) progress(static_cast<int>(results.size()), total);
    }
  }
  return results;
}
