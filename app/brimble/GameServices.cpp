#include "GameServices.h"

#include "game/record/UserData.h"
#include "game/services/ServiceClients.h"
#include "game/services/ServicesModule.h"
#include "sdk/ads/HouseAdNetwork.h"
#include "sdk/analytics/FileAnalytics.h"
#include "sdk/analytics/FileSecondAnalytics.h"
#include "sdk/native/DesktopNativeLayer.h"
#include "sdk/notifications/DesktopNotifications.h"
#include "sdk/remoteconfig/HttpRemoteConfig.h"
#include "sdk/worldtime/HttpWorldTime.h"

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
    : analytics_(std::make_unique<sdk::FileAnalytics>(world, dataFolder, settings.collectorUrl)),
      secondAnalytics_(std::make_unique<sdk::FileSecondAnalytics>(world, dataFolder, settings.collectorUrl)),
      remoteConfig_(std::make_unique<sdk::HttpRemoteConfig>(world, dataFolder, settings.configUrl)),
      worldTime_(std::make_unique<sdk::HttpWorldTime>(world, settings.timeHost)),
      ads_(std::make_unique<sdk::HouseAdNetwork>(world, settings.ads)),
      native_(std::make_unique<sdk::DesktopNativeLayer>(world, *ads_)),
      notifications_(std::make_unique<sdk::DesktopNotifications>(world, dataFolder)) {
  if (!settings.timeHost.empty()) UserData::SetWorldTimeHost(settings.timeHost);
  StartServices({.analytics = analytics_.get(),
                 .secondAnalytics = secondAnalytics_.get(),
                 .remoteConfig = remoteConfig_.get(),
                 .ads = ads_.get(),
                 .native = native_.get(),
                 .notifications = notifications_.get(),
                 .worldTime = worldTime_.get()},
                world);
}

GameServices::~GameServices() { StopServices(); }
