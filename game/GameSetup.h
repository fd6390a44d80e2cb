#pragma once
// What the game adds to the engine before its first frame: its component
// types, creatable by name from templates, and its scenes. The executable,
// the tools, the tests and the benchmarks all set a world up through
// InstallGame.
#include <string_view>

namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The folder the game's resources install to (<prefix>/share/<package>).
inline constexpr std::string_view GAME_PACKAGE = "brimble";

// The scenes in the order a run opens them, each built from its template.
inline constexpr std::string_view SPLASH_SCENE = "Splash";
inline constexpr std::string_view SPLASH_SCENE_TEMPLATE = "Scenes/Splash";
inline constexpr std::string_view LOADING_SCENE = "Loading";
inline constexpr std::string_view LOADING_SCENE_TEMPLATE = "Scenes/Loading";
inline constexpr std::string_view GAME_SCENE = "Game";
inline constexpr std::string_view GAME_SCENE_TEMPLATE = "Scenes/Game";

// The engine's component types and every game library's.
void RegisterGameComponents();
void RegisterGameScenes(engine::SceneManager& scenes);

// The event system, every component type, the scenes and the hooks between
// the game's libraries, on `world`.
void InstallGame(engine::World& world);
// Forgets what a game left in process-wide state (the screens and signals
// registered, the player record, the tables, cached templates, animator
// controllers and resources, input), so the next world starts as a fresh
// process would.
void ForgetGameProcessState();
