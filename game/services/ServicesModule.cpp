/*
 * Wires the service clients to the managers at start and unhooks them at stop. Analytics drives
 * the ads: its callbacks start them and pass on the remote delays. Clients are held as plain
 * pointers, so StopServices must run while they still exist.
 */
#include "game/services/ServicesModule.h"

#include <chrono>

#include "engine/core/ComponentRegistry.h"
#include "game/record/UserData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ButtonRequireInternet.h"
#include "game/services/LogManager.h"
#include "game/services/PNManager.h"
#include "game/services/QuarvelUtils.h"
#include "game/signals/GameSignals.h"
#include "sdk/clients/ServiceClients.h"
#include "sdk/clients/worldtime/WorldTimeClient.h"

void RegisterServicesModule() {
  GameSignals::Get().firstStarsOfLevel = LogManager::NumStarsByLevel;
  engine::ComponentRegistry::Register<ButtonRequireInternet>();
}

void StartServices(const sdk::ServiceClients& clients, engine::World& world) {
  QuarvelUtils::currentActivity = clients.native;
  UserData::SetWorldTimeClient(clients.worldTime);
  ButtonRequireInternet::SetDefaultPingUri(clients.worldTime ? clients.worldTime->Address() : std::string());
  // The ads get their clients before analytics starts, because the ready callback below calls
  // InitAds.
  AdsManager::Instance().Attach(clients.ads, clients.native, world);
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  // Both callbacks are set before Start, so one that fires during Start is not missed.
  analytics.onServiceReady = [] { AdsManager::Instance().InitAds(); };
  analytics.onRemoteValuesActivated = [] { AdsManager::Instance().ReadRemoteDelays(); };
  analytics.Start(clients.analytics, clients.secondAnalytics, clients.remoteConfig);
  if (clients.notifications) {
    PNManager::Start(*clients.notifications, PNManager::DefaultMessages(), std::chrono::system_clock::now());
  }
}

void StopServices() {
  // The managers go first, while the clients they were given are still alive.
  AdsManager::ResetInstance();
  AnalyticsManager::ResetInstance();
  UserData::SetWorldTimeClient(nullptr);
  ButtonRequireInternet::SetDefaultPingUri({});
  QuarvelUtils::currentActivity = nullptr;
}
