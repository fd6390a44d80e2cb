// The game: a window (or a headless run on the manual clock), the frame loop
// and the scenes from the splash on.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameServices.h"
#include "HeadlessGraphics.h"
#include "LevelRequest.h"
#include "ScriptHandlers.h"
#include "engine/anim/Template.h"
#include "engine/audio/AudioLibraryLog.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/platform/ResourceLayout.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "game/GameSetup.h"
#include "game/delivery/UILoading.h"
#include "game/helpers/Numbers.h"
#include "game/record/UserData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/signals/GameSignals.h"

namespace {

constexpr const char* LOG_FILE = "brimble.log";
constexpr const char* OPENAL_LOG_FILE = "openal.log";
constexpr std::uint32_t HEADLESS_RANDOM_SEED = 1;
constexpr const char* CATALOG_URL_FLAG = "--catalog-url";
constexpr const char* ACCEPT_UPDATE_FLAG = "--accept-update";

// The game's own flags, one line each.
const std::vector<engine::GameFlag>& GameFlags() {
  static const std::vector<engine::GameFlag> flags{
      {"--level", "C:L", "start level L of category C at once (developer flag)", LevelRequest::FormatProblem},
      {GameServices::TIME_HOST_FLAG, "URL", "world-time service, scheme and host (http://host:port)",
       GameServices::AddressProblem},
      {GameServices::CONFIG_URL_FLAG, "URL", "remote configuration, an address that answers a JSON object",
       GameServices::AddressProblem},
      {GameServices::COLLECTOR_URL_FLAG, "URL", "analytics collector for the event lines",
       GameServices::AddressProblem},
      {CATALOG_URL_FLAG, "URL", "asset bundle catalogue, an address that answers a JSON array of records",
       GameServices::AddressProblem},
      {ACCEPT_UPDATE_FLAG, "", "download new content without asking (scripted runs)", nullptr},
  };
  return flags;
}

std::string Joined(const std::vector<std::filesystem::path>& folders) {
  std::string text;
  for (const auto& folder : folders) text += (text.empty() ? "" : ", ") + folder.string();
  return text;
}

// The resources next to the executable, or those of --assets; false (logged)
// when no root holds the game scene.
bool UseShippedResources(const engine::LaunchOptions& options) {
  const std::filesystem::path executable = engine::Application::ExecutableFolder();
  const auto layout = engine::ResourceLayout::Find(executable, GAME_PACKAGE);
  const std::vector<std::filesystem::path> roots = engine::ResourceLayout::Roots(layout, options.assets);
  engine::Resources::SetRoots(roots);
  if (engine::Template::Exists(GAME_SCENE_TEMPLATE)) {
    engine::Log("Resources: " + Joined(roots));
    return true;
  }
  const std::string searched =
      roots.empty() ? "no \"assets\" folder in " + Joined(engine::ResourceLayout::Candidates(executable, GAME_PACKAGE))
                    : "looked in " + Joined(roots);
  engine::LogError("No resource folder holds the game scene \"" + std::string(GAME_SCENE_TEMPLATE) + "\" (" + searched +
                   "); --assets DIR names the shipped resources");
  return false;
}

// The start-up scenes wait for the services this run has attached, and
// look for new content where the settings say.
void ConnectDeliveryToServices(const sdk::ServiceSettings& settings, const engine::LaunchOptions& options) {
  GameSignals& hooks = GameSignals::Get();
  hooks.analyticsInited = [] { return AnalyticsManager::Instance().isInited; };
  hooks.analyticsUnavailable = [] { return AnalyticsManager::Instance().dependenciesUnavailable; };
  hooks.adsInitialized = [] { return AdsManager::Instance().isInitialize == 1; };
  hooks.showAppOpenAds = [] { AdsManager::Instance().ShowAppOpenAds(); };
  // Without a world-time host nothing is asked and the loading scene is offline.
  if (!settings.timeHost.empty()) hooks.checkServerTime = [] { return UserData::Instance().CheckServerTime(1); };
  std::string catalogUrl = options.GameFlagValue(CATALOG_URL_FLAG).value_or(settings.catalogUrl);
  UILoading::SetCatalogueSource(std::move(catalogUrl), options.GameFlagValue(ACCEPT_UPDATE_FLAG).has_value());
}

}  // namespace

int main(int argc, char** argv) {
  engine::KeepLogLinesForFile();
  engine::LaunchParse parse = engine::ParseLaunchOptions(argc, argv, GameFlags());
  if (!parse.options) {
    std::fprintf(parse.exitCode == 0 ? stdout : stderr, "%s\n", parse.message.c_str());
    return parse.exitCode;
  }
  const engine::LaunchOptions& options = *parse.options;
  // The terminal gets problems; the debug log gets everything.
  if (!options.verbose) engine::SetStderrLevel(engine::LogLevel::Warning);

  if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
  const std::filesystem::path& data = engine::Application::PersistentDataPath();
  if (!engine::OpenLogFile(data / LOG_FILE))
    engine::LogWarning("Cannot write the debug log " + (data / LOG_FILE).string());
  engine::Log(engine::Application::ProductName() + " v" + engine::Application::Version());
  engine::Log("Data folder: " + data.string());
  if (!options.verbose) engine::AudioLibraryLog::RouteAwayFromTerminal(data / OPENAL_LOG_FILE);
  if (!UseShippedResources(options)) return 1;
  if (!options.language.empty()) engine::Application::SetLanguageOverride(options.language);

  std::optional<LevelRequest> level;
  if (auto text = options.GameFlagValue("--level")) {
    level = LevelRequest::Parse(*text);
    ENGINE_ASSERT(level.has_value(), "--level passed the command line without being a level");
    if (std::string problem = level->MissingFromTables(); !problem.empty()) {
      engine::LogError(problem);
      return engine::USAGE_ERROR;
    }
  }
  std::optional<engine::Script> script;
  if (options.script) {
    engine::ScriptParse parsed = engine::LoadScript(*options.script);
    if (!parsed.script) {
      std::istringstream errors(parsed.errors);
      for (std::string error; std::getline(errors, error);) engine::LogError(error);
      return engine::USAGE_ERROR;
    }
    script = std::move(parsed.script);
  }

  // A headless run's window only pumps events; its pictures get a window of their own.
  engine::WindowSettings windowSettings = options.Window(engine::Application::ProductName());
  engine::WindowSettings pictureSettings = windowSettings;
  if (options.headless) windowSettings.video = engine::VideoMode::None;
  // A headless script that takes no screenshot draws nothing and needs no GL.
  if (options.headless && script && !script->TakesScreenshots() && !options.screenshot && !options.drawEveryFrame)
    pictureSettings.video = engine::VideoMode::None;
  auto window = engine::Window::Open(windowSettings);
  // Headless runs are deterministic: every frame is exactly one frame long,
  // and the game's random draws come in the same order every run.
  std::unique_ptr<engine::Clock> clock;
  if (options.headless) {
    clock = std::make_unique<engine::ManualClock>();
    MyUtils::SeedRandom(HEADLESS_RANDOM_SEED);
  } else {
    clock = std::make_unique<engine::RealClock>();
  }
  engine::World world(std::move(clock));
  std::unique_ptr<engine::Graphics> graphics;
  std::unique_ptr<HeadlessGraphics> headlessGraphics;
  if (pictureSettings.video == engine::VideoMode::Offscreen) {
    headlessGraphics = std::make_unique<HeadlessGraphics>(world, pictureSettings);
  } else {
    graphics = engine::Graphics::Create(window->sdlWindow());
    graphics->AttachTo(world);
  }
  InstallGame(world);
  const sdk::ServiceSettings settings = GameServices::Settings(data, options);
  GameServices services(world, data, settings);
  ConnectDeliveryToServices(settings, options);
  // A requested level skips the start-up scenes: it starts in the gameplay scene at once.
  world.scenes().LoadScene(level ? GAME_SCENE : SPLASH_SCENE);

  engine::PlatformLoop loop(world, *window);
  loop.SetFrameLimit(options.frames);
  loop.SetLastFrameLookedAt(options.screenshot.has_value());
  loop.SetDrawEveryFrame(options.drawEveryFrame);
  if (script) loop.SetScript(std::make_unique<engine::ScriptRunner>(std::move(*script), GameScriptHandlers()));

  // The scene appears at the end of the first frame; a requested level starts after it.
  if (loop.RunFrame() && level) level->Start();
  int exitCode = loop.Run();
  if (options.printTree) PrintObjectTree("");
  if (options.screenshot && !engine::WriteScreenshot(*options.screenshot) && exitCode == 0) exitCode = 1;
  return exitCode;
}
