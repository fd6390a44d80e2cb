#pragma once
// What the game adds to the engine before its first frame: its component
// types, creatable by name from templates, and its scenes.
#include <string_view>

namespace engine {
class SceneManager;
}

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
