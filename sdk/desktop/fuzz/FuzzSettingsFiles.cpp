// Any bytes as each of the settings files in the data folder: services.json,
// remote_config.json, notifications.json and prefs.json. Each reader gives
// its defaults or what the file holds, never a crash; a file it refuses is
// kept aside, not lost.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/base/fuzz/FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "sdk/desktop/notifications/DesktopNotifications.h"
#include "sdk/desktop/remoteconfig/HttpRemoteConfig.h"
#include "sdk/desktop/settings/ServiceSettings.h"

namespace {

// The file was read, or kept aside as "<file>.bad".
void CheckKept(const std::filesystem::path& file) {
  std::filesystem::path bad = file;
  bad += ".bad";
  if (!std::filesystem::exists(file) && !std::filesystem::exists(bad)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view bytes = fuzz::Text(data, size);
  const std::filesystem::path folder = fuzz::ScratchFolder() / "data";
  std::filesystem::create_directories(folder);

  const std::filesystem::path services = fuzz::WriteScratchFile("data/services.json", bytes);
  sdk::ServiceSettings::Load(services);
  CheckKept(services);

  engine::World world;
  const std::filesystem::path remoteConfig = fuzz::WriteScratchFile("data/remote_config.json", bytes);
  sdk::HttpRemoteConfig config(world, folder, "");
  config.GetString("levelFilter");
  config.GetDouble("time_interval");
  CheckKept(remoteConfig);

  fuzz::WriteScratchFile("data/notifications.json", bytes);
  {
    const auto never = [] { return std::chrono::system_clock::time_point(); };
    sdk::DesktopNotifications notifications(world, folder, never);
  }

  const std::filesystem::path prefs = fuzz::WriteScratchFile("data/prefs.json", bytes);
  engine::PlayerPrefs::Load(prefs);
  engine::PlayerPrefs::GetInt("countAds");
  engine::PlayerPrefs::GetString("lastimeWatch");
  CheckKept(prefs);

  std::filesystem::remove_all(folder);
  return 0;
}
