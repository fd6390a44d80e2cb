#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::filesystem::path& DataPath() {
  static std::filesystem::path path;
  return path;
}

}  // namespace

const std::filesystem::path& Application::PersistentDataPath() {
  std::filesystem::path& path = DataPath();
  if (path.empty()) {
    if (char* pref = SDL_GetPrefPath("", ProductName().c_str())) {
      path = pref;
      SDL_free(pref);
    } else {
      path = std::filesystem::current_path() / "data";
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
  }
  return path;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) LogError("Cannot create the data folder " + path.string() + ": " + error.message());
  DataPath() = std::move(path);
}

const std::string& Application::ProductName() {
  static const std::string name = "Brimble";
  return name;
}

const std::string& Application::Version() {
  static const std::string version = BRIMBLE_VERSION;
  return version;
}

}  // namespace engine
