#include "engine/platform/Application.h"

#include <SDL.h>

#include <cctype>
#include <random>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr const char* DEVICE_ID_FILE = "device_id.txt";
constexpr std::size_t DEVICE_ID_LENGTH = 32;

std::filesystem::path& DataPath() {
  static std::filesystem::path path;
  return path;
}

struct DeviceId {
  std::filesystem::path folder;  // the data folder the identifier belongs to
  std::string id;
};

DeviceId& CachedDeviceId() {
  static DeviceId cached;
  return cached;
}

bool IsDeviceId(std::string_view text) {
  return text.size() == DEVICE_ID_LENGTH && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string NewDeviceId() {
  static constexpr char HEX[] = "0123456789abcdef";
  std::random_device random;
  std::string id;
  while (id.size() < DEVICE_ID_LENGTH) {
    unsigned int bits = random();
    for (int i = 0; i < 8 && id.size() < DEVICE_ID_LENGTH; ++i, bits >>= 4) id += HEX[bits & 0xF];
  }
  return id;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / DEVICE_ID_FILE;
  if (auto stored = ReadWholeFile(file)) {
    std::string text = *stored;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (IsDeviceId(text)) return text;
    LogWarning("Device identifier in " + file.string() + " is damaged, making a new one");
  }
  std::string id = NewDeviceId();
  // Unsaved, the identifier still holds for this run; the next run makes another.
  if (!WriteFileAtomically(file, id)) LogError("Device identifier not kept: " + file.string());
  return id;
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

const std::string& Application::DeviceUniqueIdentifier() {
  DeviceId& cached = CachedDeviceId();
  const std::filesystem::path& folder = PersistentDataPath();
  if (cached.id.empty() || cached.folder != folder) {
    cached.folder = folder;
    cached.id = LoadOrCreateDeviceId(folder);
  }
  return cached.id;
}

}  // namespace engine
