/*
 * Connects a run's outside services to the game and disconnects them again. Settings come from the
 * file first, then from flags that override single members; the constructor hands the resulting
 * clients to the game, and the destructor withdraws them.
 */
#include "GameServices.h"

#include "game/leaderboard/GameCenter.h"
#include "game/record/UserData.h"
#include "game/services/ServicesModule.h"

std::string GameServices::AddressProblem(const std::string& address) {
  if (address.starts_with("http://") || address.starts_with("https://")) return {};
  return "\"" + address + "\" is not an http:// or https:// address";
}

sdk::ServiceSettings GameServices::Settings(const std::filesystem::path& dataFolder,
                                            const engine::LaunchOptions& options) {
  sdk::ServiceSettings settings = sdk::ServiceSettings::Load(dataFolder / sdk::ServiceSettings::FILE_NAME);
  if (auto value = options.GameFlagValue(TIME_HOST_FLAG)) settings.timeHost = *value;
  if (auto value = options.GameFlagValue(CONFIG_URL_FLAG)) settings.configUrl = *value;
  if (auto value = options.GameFlagValue(COLLECTOR_URL_FLAG)) settings.collectorUrl = *value;
  return settings;
}

GameServices::GameServices(engine::World& world, const std::filesystem::path& dataFolder,
                           const sdk::ServiceSettings& settings)
    : services_(world, dataFolder, settings) {
  if (!settings.timeHost.empty()) UserData::SetWorldTimeHost(settings.timeHost);
  StartServices(services_.Clients(), world);
  GameCenter::SetPlatform(services_.Clients().leaderboard);
}

// The body runs before services_ is destroyed, so the leaderboard pointer is cleared and the
// services are stopped while the clients still exist.
GameServices::~GameServices() {
  GameCenter::SetPlatform(nullptr);
  StopServices();
}
