#pragma once
// Every analytics report of the game goes through here, to the analytics
// service (events with named parameters, user properties) and the second
// analytics service (custom events with one parameter text, progression and
// ad events, custom user attributes). It also starts the remote
// configuration and, once the analytics service is ready, the ads.
//
// Until Start the manager has no services and every report is dropped;
// before the analytics service reports its dependencies available
// (`isInited`) most reports are dropped too, see the LogEvent overloads.
// Main thread only.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/clients/analytics/AnalyticsParameter.h"

namespace sdk {
class AnalyticsClient;
class RemoteConfigClient;
class SecondAnalyticsClient;
struct FetchResult;
enum class DependencyStatus;
}  // namespace sdk

class AnalyticsManager {
 public:
  // Text parameters in the order they are sent.
  using EventParameters = std::vector<std::pair<std::string, std::string>>;

  static constexpr int BUNDLE_VERSION_CODE = 1;
  static constexpr const char* MAIN_ENVIRONMENT = "Main";
  // The remote values "interstitial_delay" and "interstitial_rv_delay" until
  // a fetch brings others.
  static constexpr double DEFAULT_AD_DELAY_SECONDS = 45;

  static AnalyticsManager& Instance();
  // Forgets the run: services, counters and flags.
  static void ResetInstance();

  // Takes the services and starts them (Init). Any of them may be null.
  void Start(sdk::AnalyticsClient* analytics, sdk::SecondAnalyticsClient* second,
             sdk::RemoteConfigClient* remoteConfig);

  // What starts once the analytics service is ready (the ads), and what
  // reads the remote values each time a fetch activates them; set by
  // whoever starts the services, so this manager needs to know neither.
  std::function<void()> onServiceReady;
  std::function<void()> onRemoteValuesActivated;

  // Without parameters: only while initialised, to both services.
  void LogEvent(std::string_view eventName);
  // Text parameters: to the analytics service while initialised (spaces
  // removed), to the second service always (parameter text keeps spaces).
  void LogEvent(std::string_view eventName, const EventParameters& eventParameters);
  // Typed parameters: to the analytics service only, while initialised.
  void LogEvent(std::string_view eventName, std::span<const sdk::AnalyticsParameter> parameters);
  // Both services, while initialised.
  void SetUserProperty(std::string_view propertiesName, std::string_view value);

  void OnButtonClick(std::string_view name);
  void OnStartLevel(std::string_view levelID, std::string_view gameMode, std::string_view difficult);
  void OnEndLevel(std::string_view levelID, std::string_view result, std::string_view gameMode,
                  std::string_view difficult);
  void OnLevelWin(std::string_view levelID, std::string_view gameMode, std::string_view difficult);
  void OnLevelLose(std::string_view levelID, std::string_view gameMode, std::string_view difficult);
  void OnIngameAction(std::string_view levelID, std::string_view action);
  void OnBannerShow();
  void OnRewardAdsClick(std::string_view scene, std::string_view button);
  void OnRewardAdsSuccess(std::string_view scene, std::string_view button);
  void OnRewardAdsFail(std::string_view scene, std::string_view button);
  void OnRewardAdsSkip();
  void OnInterAdsShow(std::string_view scene, std::string_view button);
  void OnInterAdsSucess(std::string_view scene, std::string_view button);
  void OnInterAdsFail(std::string_view scene, std::string_view button);

  // The remote value of `key` as last activated, else its registered default.
  static double GetDoubleValue(std::string_view key);

  // The second service, for the reports that reach it whatever `isInited`
  // says (ad events); null before Start.
  sdk::SecondAnalyticsClient* secondService() const { return second_; }

  bool isInited = false;
  // The service answered that it cannot run: `isInited` stays false and the
  // ads are not started this run.
  bool dependenciesUnavailable = false;
  int firstOpen = 0;
  int bundleVersionCode = BUNDLE_VERSION_CODE;
  double lastPlay = 0;  // real time since start-up when the current level started
  float countAction = 0;
  int rewardadsWatced = 0;
  int interadsWatched = 0;
  int gameCount = 0;
  std::string currentScene = "Game";

 private:
  void Init();
  void OnDependenciesChecked(sdk::DependencyStatus status);
  void InitializeRemoteConfig();
  void FetchData();
  void FetchComplete(const sdk::FetchResult& task);
  // Both services' property of that name, whatever `isInited` says.
  void SetPropertyDirectly(std::string_view name, std::string_view value);
  void LogLevelResult(std::string_view eventName, std::string_view levelID, std::string_view gameMode,
                      std::string_view difficult);
  // One more ad watched: the counter, its stored copy and its user property.
  void CountWatched(int& counter, std::string_view key, std::string_view property);
  void LogAdPlacement(std::string_view eventName, std::string_view scene, std::string_view button);
  int StoredRetry(std::string_view levelID) const;

  sdk::AnalyticsClient* analytics_ = nullptr;
  sdk::SecondAnalyticsClient* second_ = nullptr;
  sdk::RemoteConfigClient* remoteConfig_ = nullptr;
};
