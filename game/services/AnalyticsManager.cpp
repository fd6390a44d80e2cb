// The start of the services, the remote configuration and the sending rules.
#include "game/services/AnalyticsManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <variant>

#include "engine/base/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "sdk/clients/analytics/AnalyticsClient.h"
#include "sdk/clients/analytics/SecondAnalyticsClient.h"
#include "sdk/clients/remoteconfig/RemoteConfigClient.h"

namespace {

// Owns the single manager. A function-local static is built on first use, and resetting the
// pointer lets the next Instance() start from default values.
std::unique_ptr<AnalyticsManager>& AnalyticsSlot() {
  static std::unique_ptr<AnalyticsManager> instance;
  return instance;
}

// What the remote values are while the service has none of its own.
const sdk::RemoteConfigDefaults& RemoteDefaults() {
  // One table serves both the remote service, as its registered defaults, and GetDoubleValue when
  // there is no such service, so the two cases cannot drift apart.
  static const sdk::RemoteConfigDefaults defaults{
      {"interstitial_delay", AnalyticsManager::DEFAULT_AD_DELAY_SECONDS},
      {"interstitial_rv_delay", AnalyticsManager::DEFAULT_AD_DELAY_SECONDS}};
  return defaults;
}

// Removes the space character only: "Level Win" becomes "LevelWin", while tabs and other
// characters stay.
std::string WithoutSpaces(std::string_view text) {
  std::string kept(text);
  std::erase(kept, ' ');
  return kept;
}

std::string DateTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  // Converts to UTC, matching the suffix in the format. The text takes 23 characters for a
  // four-digit year, which fits the buffer with its terminator.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
  std::unique_ptr<AnalyticsManager>& slot = AnalyticsSlot();
  if (!slot) slot = std::make_unique<AnalyticsManager>();
  return *slot;
}

void AnalyticsManager::ResetInstance() { AnalyticsSlot().reset(); }

void AnalyticsManager::Start(sdk::AnalyticsClient* analytics, sdk::SecondAnalyticsClient* second,
                             sdk::RemoteConfigClient* remoteConfig) {
  analytics_ = analytics;
  second_ = second;
  remoteConfig_ = remoteConfig;
  // Both flags are cleared before Init, so a repeated Start drops reports that need `isInited`
  // until the new service has answered.
  isInited = false;
  dependenciesUnavailable = false;
  Init();
}

void AnalyticsManager::Init() {
  // The stored counters are read ahead of the service check, so they are right even in a run
  // without analytics.
  rewardadsWatced = engine::PlayerPrefs::GetInt("rewardadsWatced", 0);
  interadsWatched = engine::PlayerPrefs::GetInt("interadsWatched", 0);
  gameCount = engine::PlayerPrefs::GetInt("gameCount", 0);
  if (!analytics_) {
    engine::Log("Analytics: no analytics service; analytics, remote values and ads stay off this run");
    return;
  }
  analytics_->CheckDependencies([this](sdk::DependencyStatus status) { OnDependenciesChecked(status); });
}

// The order matters. `isInited` is set first so that reports made by onServiceReady are not
// dropped, and the remote defaults are registered before it so that values it reads already have
// something to fall back on. onServiceReady must therefore be set before this answer arrives. An
// unavailable service ends here, with neither the remote configuration nor onServiceReady started.
void AnalyticsManager::OnDependenciesChecked(sdk::DependencyStatus status) {
  if (status != sdk::DependencyStatus::Available) {
    engine::LogError("Could not resolve all analytics dependencies: status unavailable");
    dependenciesUnavailable = true;
    return;
  }
  isInited = true;
  InitializeRemoteConfig();
  if (onServiceReady) onServiceReady();
  // Keeps the value from before this run while 1 is stored for the next. It therefore stays 0 for
  // the whole first run, which AdsManager relies on to hold back app-open ads.
  firstOpen = engine::PlayerPrefs::GetInt("firstOpen", 0);
  if (firstOpen == 0) {
    const std::string version = std::to_string(bundleVersionCode);
    analytics_->SetUserProperty("first_open_version", version);
    if (second_) second_->SetCustomUserAttribute("first_open_version", version);
    engine::PlayerPrefs::SetInt("firstOpen", 1);
    engine::PlayerPrefs::Save();
  }
  analytics_->LogEvent("SessionStart");
}

void AnalyticsManager::InitializeRemoteConfig() {
  if (!remoteConfig_) return;
  // Defaults go in before the fetch, so a key has a value while the fetch is under way or after it
  // fails.
  remoteConfig_->SetDefaults(RemoteDefaults());
  FetchData();
}

void AnalyticsManager::FetchData() {
  engine::Log("Fetching Data");
  remoteConfig_->Fetch([this](const sdk::FetchResult& task) { FetchComplete(task); });
}

void AnalyticsManager::FetchComplete(const sdk::FetchResult& task) {
  engine::Log(task.status == sdk::FetchStatus::Failure ? "Fetch encountered an error."
                                                       : "Fetch completed successfully!");
  switch (task.status) {
    case sdk::FetchStatus::Success: {
      engine::Log("Fetch completed Success!");
      // Fetched values take effect only on activation, so this comes before the segment is read
      // and before onRemoteValuesActivated lets others read theirs.
      remoteConfig_->Activate();
      const std::string segment = remoteConfig_->GetString("test_segment");
      if (analytics_) analytics_->SetUserProperty("test_segment", segment);
      if (second_) second_->SetCustomUserAttribute("test_segment", segment);
      if (onRemoteValuesActivated) onRemoteValuesActivated();
      break;
    }
    case sdk::FetchStatus::Pending: engine::Log("Latest Fetch call still pending."); break;
    case sdk::FetchStatus::Failure:
      // The end time is read only for a throttled fetch. Failure reasons other than the two tested
      // here add no further log line.
      if (task.failureReason == sdk::FetchFailureReason::Throttled) {
        engine::Log("Fetch throttled until " + DateTimeText(task.throttledUntil));
      } else if (task.failureReason == sdk::FetchFailureReason::Error) {
        engine::Log("Fetch failed for unknown reason");
      }
      break;
  }
}

// With a remote service its answer is final. Without one the defaults table is searched:
// "interstitial_delay" gives 45, and a key not in the table gives 0.
double AnalyticsManager::GetDoubleValue(std::string_view key) {
  if (const sdk::RemoteConfigClient* config = Instance().remoteConfig_) return config->GetDouble(key);
  for (const auto& [name, value] : RemoteDefaults()) {
    // std::get throws when the stored type differs, so a default that is not a double must not be
    // asked for through this method.
    if (name == key) return std::get<double>(value);
  }
  return 0;
}

void AnalyticsManager::LogEvent(std::string_view eventName) {
  if (!isInited) return;
  const std::string name = WithoutSpaces(eventName);
  // No null check is needed: in this file `isInited` becomes true only in the answer to a check
  // made on this service.
  analytics_->LogEvent(name);
  if (second_) second_->LogCustomEvent(name);
}

void AnalyticsManager::LogEvent(std::string_view eventName, const EventParameters& eventParameters) {
  const std::string name = WithoutSpaces(eventName);
  if (isInited) {
    std::vector<sdk::AnalyticsParameter> parameters;
    for (const auto& [key, value] : eventParameters) parameters.push_back({WithoutSpaces(key), WithoutSpaces(value)});
    analytics_->LogEvent(name, parameters);
  }
  // Outside the `isInited` test on purpose of the overload's contract: the second service gets the
  // event even before analytics is ready.
  if (!second_) return;
  std::string fields;
  // Each pair ends with a semicolon, the last one too: adsType with the value Video becomes
  // "adsType=Video;". No parameters give an empty text.
  for (const auto& [key, value] : eventParameters) fields += key + "=" + value + ";";
  second_->LogCustomEvent(name, fields);
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::span<const sdk::AnalyticsParameter> parameters) {
  // Only the event name loses its spaces here; the typed parameters are passed on unchanged.
  if (isInited) analytics_->LogEvent(WithoutSpaces(eventName), parameters);
}

void AnalyticsManager::SetUserProperty(std::string_view propertiesName, std::string_view value) {
  if (!isInited) return;
  analytics_->SetUserProperty(propertiesName, value);
  if (second_) second_->SetCustomUserAttribute(propertiesName, value);
}

// Each service is checked for null separately because this may run before the analytics service is
// ready, or with just one of the two present.
void AnalyticsManager::SetPropertyDirectly(std::string_view name, std::string_view value) {
  if (analytics_) analytics_->SetUserProperty(name, value);
  if (second_) second_->SetCustomUserAttribute(name, value);
}
