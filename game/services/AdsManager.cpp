#include "game/services/AdsManager.h"

#include "engine/base/Log.h"
#include "engine/io/PlayerPrefs.h"

AdsManager& AdsManager::Instance() {
  static AdsManager instance;
  return instance;
}

void AdsManager::BlockAds(int block) {
  engine::PlayerPrefs::SetInt("blockAds", block);
  engine::PlayerPrefs::Save();
}

void AdsManager::ShowInterstitialAds(std::string_view location, std::string_view buttonName,
                                     std::function<void()> closeCallback) {
  // The service is not initialised: like a blocked ad, no close is reported.
  (void)closeCallback;
  engine::Log("Interstitial not available (" + std::string(location) + ", " + std::string(buttonName) + ")");
}

void AdsManager::RequestBanner() { engine::Log("Banner not available"); }
