#include "game/services/ServicesModule.h"

#include <chrono>

#include "game/progress/record/RecordEvents.h"
#include "game/progress/record/UserData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LogManager.h"
#include "game/services/PNManager.h"
#include "game/services/QuarvelUtils.h"
#include "game/services/ServiceClients.h"

void RegisterServicesModule() { RecordEvents::firstStarsOfLevel = LogManager::NumStarsByLevel; }

void StartServices(const ServiceClients& clients, engine::World& world) {
  QuarvelUtils::currentActivity = clients.native;
  UserData::SetWorldTimeClient(clients.worldTime);
  AdsManager::Instance().Attach(clients.ads, clients.native, world);
  AnalyticsManager::Instance().Start(clients.analytics, clients.secondAnalytics, clients.remoteConfig);
  if (clients.notifications) {
    PNManager::Start(*clients.notifications, PNManager::DefaultMessages(), std::chrono::system_clock::now());
  }
}

void StopServices() {
  AdsManager::ResetInstance();
  AnalyticsManager::ResetInstance();
  UserData::SetWorldTimeClient(nullptr);
  QuarvelUtils::currentActivity = nullptr;
}
