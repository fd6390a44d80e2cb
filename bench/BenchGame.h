#pragma once
// The real game for a benchmark, headless on the manual clock: a data folder
// of its own, the shipped resources after any extra roots, the null audio
// device, the game's components and scenes. The gameplay scene is loaded by
// LoadGame, so a benchmark can first add content or a renderer.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/GameSetup.h"

struct BenchGame {
  static constexpr int WIDTH = 720;
  static constexpr int HEIGHT = 1280;

  // `name` names the scratch folder; `extraRoots` are searched before the shipped resources.
  explicit BenchGame(const std::string& name, std::vector<std::filesystem::path> extraRoots = {})
      : root(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    engine::Application::SetPersistentDataPath(root / "data");
    extraRoots.push_back(std::filesystem::path(BRIMBLE_SOURCE_DIR) / "assets");
    extraRoots.push_back(BRIMBLE_GENERATED_DIR);
    engine::Resources::SetRoots(std::move(extraRoots));
    engine::Screen::SetSize(WIDTH, HEIGHT);
    engine::AudioDevice::UseNullBackend();
    InstallGame(world);
  }
  ~BenchGame() { std::filesystem::remove_all(root); }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  void LoadGame() { world.scenes().LoadScene(GAME_SCENE); }

  void Frame() {
    engine::Input::NewFrame();
    world.Step();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  std::filesystem::path root;
  engine::World world;
};
