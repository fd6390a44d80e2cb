#pragma once
// The one object that talks to the ads service: interstitial pacing, rewarded
// videos, the banner. Until the ads network is wired in the service counts
// as not initialised: nothing is shown and no callback runs.
#include <functional>
#include <string_view>

class AdsManager {
 public:
  static AdsManager& Instance();

  // Stored under "blockAds"; interstitials wait until a first pour has ended.
  void BlockAds(int block);
  void ShowInterstitialAds(std::string_view location, std::string_view buttonName,
                           std::function<void()> closeCallback);
  void RequestBanner();
  bool isRewardVideoAvaiable() const { return false; }
};
