// The game: a window (or a headless run on the manual clock), the frame loop
// and the gameplay scene.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "game/progress/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/GameSetup.h"

namespace {

std::vector<std::filesystem::path> ResourceRoots(const engine::LaunchOptions& options) {
  std::vector<std::filesystem::path> roots = options.assets;
  if (roots.empty()) roots.emplace_back("assets");
  // Generated pictures and sounds sit next to the executable's folder.
  if (char* base = SDL_GetBasePath()) {
    roots.push_back(std::filesystem::path(base) / ".." / "generated");
    SDL_free(base);
  }
  return roots;
}

// "--level 1:12" starts that level once the scene is up.
std::optional<std::pair<int, int>> RequestedLevel(const engine::LaunchOptions& options) {
  auto value = options.GameArgument("--level");
  if (!value) return std::nullopt;
  int category = 0, level = 0;
  if (std::sscanf(value->c_str(), "%d:%d", &category, &level) != 2 || category < 0 || level < 1) {
    engine::LogError("--level wants CATEGORY:LEVEL, got '" + *value + "'");
    return std::nullopt;
  }
  return std::make_pair(category, level);
}

void StartLevel(std::pair<int, int> level) {
  if (!Brimble::instance) {
    engine::LogError("--level: the gameplay scene has no controller");
    return;
  }
  UserData& user = UserData::Instance();
  user.currentCategory = level.first;
  user.currentLevel = level.second;
  Brimble::instance->Init();
}

}  // namespace

int main(int argc, char** argv) {
  engine::LaunchParse parse = engine::ParseLaunchOptions(argc, argv);
  if (!parse.options) {
    std::fprintf(parse.exitCode == 0 ? stdout : stderr, "%s\n", parse.message.c_str());
    return parse.exitCode;
  }
  const engine::LaunchOptions& options = *parse.options;

  if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
  engine::OpenLogFile(engine::Application::PersistentDataPath() / "brimble.log");
  engine::Log(engine::Application::ProductName() + " v" + engine::Application::Version());
  engine::Resources::SetRoots(ResourceRoots(options));
  if (!options.language.empty()) engine::Application::SetLanguageOverride(options.language);

  auto window = engine::Window::Open(options.Window(engine::Application::ProductName()));
  // Headless runs are deterministic: every frame is exactly one frame long.
  std::unique_ptr<engine::Clock> clock;
  if (options.headless) {
    clock = std::make_unique<engine::ManualClock>();
  } else {
    clock = std::make_unique<engine::RealClock>();
  }
  engine::World world(std::move(clock));
  auto graphics = engine::Graphics::Create(window->sdlWindow());
  graphics->AttachTo(world);
  engine::EventSystem::Install(world);
  RegisterGameComponents();
  RegisterGameScenes(world.scenes());
  world.scenes().LoadScene(GAME_SCENE);

  engine::PlatformLoop loop(world, *window);
  loop.SetFrameLimit(options.frames);
  if (options.script) {
    engine::ScriptParse script = engine::LoadScript(*options.script);
    if (!script.script) {
      engine::LogError(script.errors);
      return 2;
    }
    loop.SetScript(std::make_unique<engine::ScriptRunner>(
        std::move(*script.script),
        engine::ScriptRunner::Handlers{
            [](std::string_view path) { return engine::EventSystem::Current()->Tap(path); },
            [](const std::filesystem::path& file) { return engine::WriteScreenshot(file); }}));
  }

  // The scene appears at the end of the first frame; a requested level starts after it.
  if (!loop.RunFrame()) return 0;
  if (auto level = RequestedLevel(options)) StartLevel(*level);
  int exitCode = loop.Run();
  if (options.screenshot && !engine::WriteScreenshot(*options.screenshot) && exitCode == 0) exitCode = 1;
  return exitCode;
}
