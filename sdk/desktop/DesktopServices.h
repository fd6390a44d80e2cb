#pragma once
// The desktop stand-ins of every outside service, made in one place from the
// settings and the data folder: the executable and the tests both take their
// services from here. Make it after the World and let it go before it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "sdk/clients/ServiceClients.h"
#include "sdk/desktop/settings/ServiceSettings.h"

namespace engine {
class World;
}

namespace sdk {

class DesktopNativeLayer;
class DesktopNotifications;
class FileAnalytics;
class FileSecondAnalytics;
class HouseAdNetwork;
class HttpRemoteConfig;
class HttpWorldTime;
class SignedOutLeaderboard;

struct DesktopServiceOptions {
  // How long a world-time request may take; empty: the client's own default.
  std::optional<float> worldTimeTimeoutSeconds;
  // The house ads' random draws; empty: a fresh seed every run.
  std::optional<std::uint32_t> adSeed;
};

class DesktopServices {
 public:
  DesktopServices(engine::World& world, const std::filesystem::path& dataFolder, const ServiceSettings& settings,
                  const DesktopServiceOptions& options = {});
  // Gives the analytics batches under way a moment to be answered (see
  // AnalyticsRecorder::FinishPosting).
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // Each stand-in as the service the game talks to.
  ServiceClients Clients() const;

 private:
  std::unique_ptr<FileAnalytics> analytics_;
  std::unique_ptr<FileSecondAnalytics> secondAnalytics_;
  std::unique_ptr<HttpRemoteConfig> remoteConfig_;
  std::unique_ptr<HttpWorldTime> worldTime_;
  std::unique_ptr<HouseAdNetwork> ads_;
  std::unique_ptr<DesktopNativeLayer> native_;
  std::unique_ptr<DesktopNotifications> notifications_;
  std::unique_ptr<SignedOutLeaderboard> leaderboard_;
};

}  // namespace sdk
