/*
 * Runs interstitial, rewarded and banner ads through the ads service, whose answers come back as
 * event callbacks. Attach must come first, since InitAds does nothing without the service it
 * stores. Once the service has initialised, one ad of each full-screen format is requested, and
 * its close, show-failure and load-failure events ask for the next, so the loading keeps itself
 * going. The show methods leave the placement and the caller's callbacks in members, where the
 * event callbacks find them later. Close and reward times, kept in the same object, pace the next
 * interstitial.
 */
#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/QuarvelUtils.h"
#include "sdk/clients/ads/AdsClient.h"
#include "sdk/clients/analytics/SecondAnalyticsClient.h"
#include "sdk/clients/native/NativeLayer.h"

namespace {

// The slot is a function-local static, so it is built on first use. Holding a pointer lets
// ResetInstance destroy the manager and the next Instance() build a fresh one.
std::unique_ptr<AdsManager>& AdsSlot() {
  static std::unique_ptr<AdsManager> instance;
  return instance;
}

double Now() { return engine::Time::realtimeAsDouble(); }

// Runs a callback the caller handed over once: it is cleared first, so a
// callback that starts another ad keeps its own.
void RunOnce(std::function<void()>& callback) {
  // An empty function tests false, so a missing callback, or one that has already run, is skipped.
  if (std::function<void()> run = std::exchange(callback, nullptr)) run();
}

// Goes straight to the second service, so ad events do not wait for the analytics service to be
// ready. Without a second service the event is dropped.
void LogSecondAdEvent(sdk::AdEventType type, std::string_view placement, std::string_view adUnitId) {
  if (sdk::SecondAnalyticsClient* second = AnalyticsManager::Instance().secondService()) {
    second->LogAdEvent(type, placement, adUnitId, AdsManager::AD_NETWORK_LABEL);
  }
}

}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

AdsManager& AdsManager::Instance() {
  std::unique_ptr<AdsManager>& slot = AdsSlot();
  if (!slot) slot = std::make_unique<AdsManager>();
  return *slot;
}

// References obtained from Instance() before this call dangle afterwards; ask for the instance
// again.
void AdsManager::ResetInstance() { AdsSlot().reset(); }

void AdsManager::Attach(sdk::AdsClient* ads, sdk::NativeLayer* native, engine::World& world) {
  ads_ = ads;
  native_ = native;
  // Emplacing destroys an earlier call queue, so a new Attach starts with a queue bound to the
  // given world.
  calls_.emplace(world);
  // With nothing stored the value is 1, so interstitials stay blocked until BlockAds stores
  // another value.
  blockAds = engine::PlayerPrefs::GetInt("blockAds", 1);
}

// The exponent is capped before the power is taken: attempt 3 gives 8 seconds, attempt 6 gives 64,
// and attempt 9 still gives 64.
double AdsManager::RetryDelay(int attempt) { return std::pow(2.0, std::min(MAX_RETRY_EXPONENT, attempt)); }

void AdsManager::LogAdsType(std::string_view eventName, std::string_view adsType) const {
  AnalyticsManager::Instance().LogEvent(eventName, {{"adsType", std::string(adsType)}});
}

// Builds the two load events both full-screen formats share; the caller adds the show events. The
// counter is held by reference beyond this call, so it must be a member of this object, not a
// local. `retry` is a member pointer because the formats differ: interstitials reload the same ad,
// rewarded videos create a new one.
sdk::AdEvents AdsManager::LoadEvents(const char* adsType, int& retryAttempt, void (AdsManager::*retry)()) {
  sdk::AdEvents events;
  events.onLoaded = [this, adsType, &retryAttempt] {
    LogAdsType("LoadedAds", adsType);
    retryAttempt = 0;
  };
  events.onLoadFailed = [this, adsType, &retryAttempt, retry](const sdk::AdError& error) {
    engine::Log(std::string(adsType) + " ad failed to load: " + error.message);
    LogAdsType("LoadFailAds", adsType);
    // Counted before the delay is computed, so the first failure waits 2^1 = 2 seconds rather than
    // 1. A successful load sets the count back to 0, and the next failure starts at 2 again.
    retryAttempt += 1;
    if (calls_) calls_->CallAfter(RetryDelay(retryAttempt), [this, retry] { (this->*retry)(); });
  };
  return events;
}

void AdsManager::InitAds() {
  if (!ads_) {
    engine::Log("Ads: no ads service; no ads this run");
    return;
  }
  ads_->Initialize([this] {
    // Set ahead of the requests; until then ShowInterstitialAds returns at once and
    // isRewardVideoAvaiable answers false.
    isInitialize = 1;
    RequestRewardVideo();
    RequestInterstitial();
  });
  // Puts both times a day back so the pauses do not hold up the first interstitial. With the clock
  // at 5 seconds they become -86395, and 5 - (-86395) = 86400 is far above a 45-second delay.
  lastTimeCloseInter = lastTimeCloseReward = Now() - ONE_DAY_SECONDS;
  ReadRemoteDelays();
}

void AdsManager::ReadRemoteDelays() {
  interstitial_rv_delay = AnalyticsManager::GetDoubleValue("interstitial_rv_delay");
  interstitial_delay = AnalyticsManager::GetDoubleValue("interstitial_delay");
}

// Only ShowInterstitialAds looks at this value; rewarded videos and banners are shown whatever it
// is. It is saved at once so the next Attach reads it back.
void AdsManager::BlockAds(int block) {
  blockAds = block;
  engine::PlayerPrefs::SetInt("blockAds", block);
  engine::PlayerPrefs::Save();
}

// Interstitials.

void AdsManager::ShowInterstitialAds(std::string_view location, std::string_view button,
                                     std::function<void()> closeCallback) {
  if (isInitialize != 1 || blockAds == 1) return;
  const double now = Now();
  // Both pauses must have passed, and the comparison is strict: with a delay of 45 and a close at
  // 100, a call at 145 is still refused. A refused call runs the close callback immediately, so
  // the caller's flow goes on without an ad.
  if (now - lastTimeCloseInter > interstitial_delay && now - lastTimeCloseReward > interstitial_rv_delay) {
    // The placement is stored because the close and failure events report it after this call has
    // returned.
    menu = location;
    buttonName = button;
    AnalyticsManager::Instance().OnInterAdsShow(menu, buttonName);
    LogAdsType("ShowAds", "Interstitial");
    interCallback = std::move(closeCallback);
    // Showing an ad can itself pause the application. Clearing the flag makes the next return only
    // set it again, so no app-open ad follows directly on this one.
    isReadyToShowOpenAppAds = false;
    interstitial_->Show();
  } else if (closeCallback) {
    closeCallback();
  }
}

void AdsManager::RequestInterstitial() {
  LogAdsType("LoadAds", "Interstitial");
  sdk::AdEvents events = LoadEvents("Interstitial", interstitialRetryAttempt, &AdsManager::LoadInterstitial);
  events.onShowFailed = [this](const sdk::AdError& error) {
    engine::Log("Interstitial failed to show: " + error.message);
    AnalyticsManager::Instance().OnInterAdsFail(menu, buttonName);
    // A failed show also runs the close callback, so the caller continues as if the ad had been
    // closed.
    RunOnce(interCallback);
    LoadInterstitial();
  };
  events.onClosed = [this] {
    LogAdsType("AdsClose", "Interstitial");
    lastTimeCloseInter = Now();
    RunOnce(interCallback);
    LoadInterstitial();
    AnalyticsManager::Instance().OnInterAdsSucess(menu, buttonName);
    LogSecondAdEvent(sdk::AdEventType::Interstitial, menu, interID);
  };
  // Created once; later loads and retries go through LoadInterstitial on this same object.
  interstitial_ = ads_->CreateAd(sdk::AdFormat::Interstitial, interID, std::move(events));
  engine::Log("Request interads");
  LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
  engine::Log("Load interads");
  interstitial_->Load();
}

// Rewarded videos.

bool AdsManager::isRewardVideoAvaiable() const {
  return isInitialize == 1 && rewardedVideo_ && rewardedVideo_->IsLoaded();
}

void AdsManager::ShowRewardVideo(std::string_view location, std::string_view button,
                                 std::function<void()> rewardedCallback, std::function<void()> closeCallback,
                                 std::function<void()> /*loadFailCallback*/) {
  if (!rewardedVideo_ || !rewardedVideo_->IsLoaded()) {
    // A phone says so; without the native layer nobody is told.
    if (native_) {
      AnalyticsManager::Instance().LogEvent("ad_rv_not_available");
      QuarvelUtils::showToastOnUiThread(NO_AD_TOAST);
    }
    return;
  }
  LogAdsType("ShowAds", "Video");
  rewardAdsRewardedCallback = std::move(rewardedCallback);
  rewardAdsCloseCallback = std::move(closeCallback);
  menu = location;
  buttonName = button;
  AnalyticsManager::Instance().OnRewardAdsClick(menu, buttonName);
  // Cleared for each show, so the close event can tell a video watched for its reward from one
  // that was skipped.
  earnReward = false;
  rewardedVideo_->Show();
  isReadyToShowOpenAppAds = false;
}

// A new ad each time, retries too: the one that was shown is used up.
void AdsManager::RequestRewardVideo() {
  LogAdsType("LoadAds", "Video");
  engine::Log("request video ads");
  sdk::AdEvents events = LoadEvents("Video", rewardedRetryAttempt, &AdsManager::RequestRewardVideo);
  events.onRewarded = [this] {
    RunOnce(rewardAdsRewardedCallback);
    earnReward = true;
    AnalyticsManager::Instance().OnRewardAdsSuccess(menu, buttonName);
    // Taken when the reward is earned, not when the video closes, so a skipped video does not
    // delay the next interstitial.
    lastTimeCloseReward = Now();
    LogSecondAdEvent(sdk::AdEventType::Reward, menu, videoID);
  };
  events.onClosed = [this] {
    LogAdsType("CloseAds", "Video");
    RunOnce(rewardAdsCloseCallback);
    RequestRewardVideo();
    // A close without a reward before it counts as a skip.
    if (!earnReward) AnalyticsManager::Instance().OnRewardAdsSkip();
  };
  events.onShowFailed = [this](const sdk::AdError& error) {
    engine::Log("Rewarded video failed to show: " + error.message);
    AnalyticsManager::Instance().OnRewardAdsFail(menu, buttonName);
    earnReward = false;
    RequestRewardVideo();
  };
  rewardedVideo_ = ads_->CreateAd(sdk::AdFormat::RewardedVideo, videoID, std::move(events));
  engine::Log("Load video ads");
  rewardedVideo_->Load();
}

// Banner and app-open ads.

float AdsManager::BannerHeight() const { return banner_ && showBanner ? banner_->CoveredHeight() : 0; }

// Does not use LoadEvents: a failed banner load is reported but no retry is scheduled.
void AdsManager::RequestBanner() {
  if (!ads_) return;
  LogAdsType("LoadAds", "banner");
  sdk::AdEvents events;
  events.onLoaded = [this] {
    AnalyticsManager::Instance().OnBannerShow();
    LogAdsType("LoadedAds", "Banner");
    // Loads that arrive while the banner is already on display do not show it again, though each
    // still reports its ad event.
    if (!showBanner) {
      showBanner = true;
      banner_->Show();
      LogAdsType("ShowAds", "Banner");
    }
    LogSecondAdEvent(sdk::AdEventType::Banner, menu, bannerID);
  };
  events.onLoadFailed = [this](const sdk::AdError& error) {
    engine::Log("Banner failed to load: " + error.message);
    LogAdsType("LoadFailAds", "Banner");
  };
  banner_ = ads_->CreateAd(sdk::AdFormat::Banner, bannerID, std::move(events));
  banner_->Load();
  showBanner = false;
}

// Two gates come before the native layer. `firstOpen` stays 0 throughout the very first run, so
// nothing shows then. After that, the first call only stores "needShowOAA" and returns; later
// calls, in this run or another, go through.
void AdsManager::ShowAppOpenAds() {
  if (AnalyticsManager::Instance().firstOpen == 0) return;
  if (engine::PlayerPrefs::GetInt("needShowOAA", 0) == 0) {
    engine::PlayerPrefs::SetInt("needShowOAA", 1);
    engine::PlayerPrefs::Save();
    return;
  }
  if (native_) native_->ShowAppOpenAds();
}

void AdsManager::OnApplicationPause(bool paused) {
  if (paused) return;
  // The flag starts false, so the first return to the game only arms it and the next one may show
  // an ad. A full-screen ad disarms it again.
  if (isReadyToShowOpenAppAds) {
    ShowAppOpenAds();
  } else {
    isReadyToShowOpenAppAds = true;
  }
}
