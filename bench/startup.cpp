// From launch to the first frame in which the main menu takes a tap: the
// splash, the loading scene with its bundles and the gameplay scene, on the
// manual clock (the splash's minimum time passes as frames, not as waiting).
// "game_seconds" is the time the player sees at 60 frames a second; the
// measured time is the work those frames cost. With a cached bundle the
// stored catalogue names a bundle the cache already holds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/BundleBuilder.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Md5.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSetup.h"
#include "game/content/DataManager.h"
#include "game/delivery/AssetBundleSettings.h"
#include "game/delivery/ResourceManager.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"

namespace {

constexpr const char* START_BUTTON = "Game/Canvas/Popups/Popup Main Menu/TapToStart";
constexpr const char* CATALOGUE_KEY = "asset_bundle_settings";
constexpr int FRAME_LIMIT = 3600;

std::filesystem::path FreshFolder(const std::string& name) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brimble-bench-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A catalogue of one bundle that the cache in `data` already holds.
void StoreCachedBundle(const std::filesystem::path& data) {
  engine::BundleBuilder builder("levels");
  std::string error;
  builder.Add("Categories/Cat0001.tsv", "Name\tRequireStars\tRequireCrowns\tComingSoon\n", error);
  std::string bundle = builder.Build(error).value_or("");
  engine::BundleCache(data / "AssetBundles").Import(bundle, engine::Md5::Of(bundle), bundle.size());
  AssetBundleSettings record;
  record.name = "levels";
  record.android = "http://127.0.0.1:9/levels.zip";
  record.android_128 = engine::Md5::Of(bundle).ToHex();
  record.android_size = std::to_string(bundle.size());
  engine::PlayerPrefs::SetString(CATALOGUE_KEY, AssetBundleSettings::ToJson({record}));
  engine::PlayerPrefs::Save();
}

bool MenuTakesTaps() {
  engine::GameObject* button =
      Brimble::instance ? engine::World::Current().scenes().activeScene().Find(START_BUTTON) : nullptr;
  auto* rect = button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
  if (!rect || !button->activeInHierarchy()) return false;
  auto corners = rect->GetWorldCorners();
  engine::GameObject* hit = engine::EventSystem::Current()->Raycast(((corners[0] + corners[2]) * 0.5f).xy());
  for (; hit; hit = hit->parent()) {
    if (hit == button) return true;
  }
  return false;
}

void RunStartup(benchmark::State& state, bool cachedBundle) {
  engine::AudioDevice::UseNullBackend();
  engine::Resources::SetRoots({std::filesystem::path(BRIMBLE_SOURCE_DIR) / "assets", BRIMBLE_GENERATED_DIR});
  engine::Screen::SetSize(720, 1280);
  int frames = 0;
  std::unique_ptr<engine::World> world;
  for (auto _ : state) {
    state.PauseTiming();
    world.reset();
    engine::Application::SetPersistentDataPath(FreshFolder(cachedBundle ? "cached" : "fresh"));
    if (cachedBundle) StoreCachedBundle(engine::Application::PersistentDataPath());
    UserData::ResetInstance();
    DataManager::ResetInstance();
    engine::Resources::UnloadAll();
    state.ResumeTiming();

    world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    InstallGame(*world);
    world->scenes().LoadScene(SPLASH_SCENE);
    for (frames = 0; frames < FRAME_LIMIT && !MenuTakesTaps(); ++frames) {
      engine::WebRequest::PollAll();
      world->Step();
    }
    if (frames == FRAME_LIMIT) state.SkipWithError("the main menu never took a tap");
    if (cachedBundle && !(ResourceManager::instance && ResourceManager::instance->loaded)) {
      state.SkipWithError("the cached bundle was not imported");
    }
  }
  state.counters["frames"] = frames;
  state.counters["game_seconds"] = frames / 60.0;
}

void BM_StartupToMenu(benchmark::State& state) { RunStartup(state, false); }
void BM_StartupToMenuCachedBundle(benchmark::State& state) { RunStartup(state, true); }

BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupToMenuCachedBundle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
