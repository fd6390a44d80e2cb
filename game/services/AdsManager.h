#pragma once
// The one object that talks to the ads service. It keeps one interstitial
// and one rewarded video loaded (and a banner once the player has come far
// enough), paces interstitials, shows rewarded videos for the caller's
// reward and asks the native layer for app-open ads on returns to the game.
//
// Pacing: no interstitial while "blockAds" is 1 (until a first pour has
// ended), none within `interstitial_delay` seconds of the last closed
// interstitial or `interstitial_rv_delay` seconds of the last paid rewarded
// video. Times are real time since start-up on the engine's clock. Failed
// loads retry after 2, 4, 8, 16, 32, then 64 seconds.
//
// Without Attach (or before InitAds has completed) nothing is shown and no
// callback runs. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DelayedCalls.h"
#include "game/services/AnalyticsManager.h"

namespace sdk {
class Ad;
class AdsClient;
struct AdEvents;
class NativeLayer;
}  // namespace sdk

class AdsManager {
 public:
  static constexpr int MAX_RETRY_EXPONENT = 6;
  static constexpr double ONE_DAY_SECONDS = 24 * 60 * 60;
  static constexpr const char* NO_AD_TOAST = "No ad available!";
  // The label the second analytics service gets for the network that served an ad.
  static constexpr const char* AD_NETWORK_LABEL = "house";

  static AdsManager& Instance();
  // Forgets the run: the service, loaded ads, pending retries and flags.
  static void ResetInstance();

  // The object's creation: takes the service and the native layer (either
  // may be null) and reads "blockAds". Retries run on `world`'s clock.
  void Attach(sdk::AdsClient* ads, sdk::NativeLayer* native, engine::World& world);

  void InitAds();
  // The pauses between ads, from the remote values.
  void ReadRemoteDelays();
  void ShowInterstitialAds(std::string_view location, std::string_view buttonName, std::function<void()> closeCallback);
  // Precondition: isRewardVideoAvaiable(). `loadFailCallback` is never called.
  void ShowRewardVideo(std::string_view location, std::string_view buttonName, std::function<void()> rewardedCallback,
                       std::function<void()> closeCallback, std::function<void()> loadFailCallback);
  bool isRewardVideoAvaiable() const;
  // Screen pixels the banner on display takes at the bottom edge (0: none).
  float BannerHeight() const;
  // Stored under "blockAds".
  void BlockAds(int block);
  void RequestBanner();
  void ShowAppOpenAds();
  // The application's pause notification; a return (false) may show an app-open ad.
  void OnApplicationPause(bool paused);

  // The pause the next failed load of a format waits: 2^min(6, attempt).
  static double RetryDelay(int attempt);

  int isInitialize = 0;
  std::string bannerID = "banner";
  std::string videoID = "rewarded-video";
  std::string interID = "interstitial";
  bool showBanner = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  std::function<void()> rewardAdsRewardedCallback;
  std::function<void()> rewardAdsCloseCallback;
  std::function<void()> interCallback;
  double lastTimeCloseInter = 0;
  double lastTimeCloseReward = 0;
  std::string menu;
  std::string buttonName;
  bool earnReward = false;
  bool isReadyToShowOpenAppAds = false;
  double interstitial_delay = AnalyticsManager::DEFAULT_AD_DELAY_SECONDS;
  double interstitial_rv_delay = AnalyticsManager::DEFAULT_AD_DELAY_SECONDS;
  int blockAds = 1;

  AdsManager();
  ~AdsManager();

 private:
  void RequestInterstitial();
  void LoadInterstitial();
  void RequestRewardVideo();
  void LogAdsType(std::string_view eventName, std::string_view adsType) const;
  // The load outcomes of a full-screen format: reports, and retries after
  // RetryDelay of the failures in a row, counted in `retryAttempt`.
  sdk::AdEvents LoadEvents(const char* adsType, int& retryAttempt, void (AdsManager::*retry)());

  sdk::AdsClient* ads_ = nullptr;
  sdk::NativeLayer* native_ = nullptr;
  std::unique_ptr<sdk::Ad> interstitial_;
  std::unique_ptr<sdk::Ad> rewardedVideo_;
  std::unique_ptr<sdk::Ad> banner_;
  std::optional<engine::DelayedCalls> calls_;
};
