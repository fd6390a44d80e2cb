#pragma once
// The analytics service on a desktop: its reports go to
// "analytics/analytics.jsonl" in the data folder and, when a collector
// address is set, to the collector (see AnalyticsRecorder). Its dependencies
// are the folder of that file.
#include "sdk/clients/analytics/AnalyticsClient.h"
#include "sdk/desktop/analytics/AnalyticsRecorder.h"

namespace sdk {

class FileAnalytics final : public AnalyticsClient {
 public:
  static constexpr const char* SERVICE = "analytics";

  FileAnalytics(engine::World& world, const std::filesystem::path& dataFolder, std::string collectorUrl);

  void CheckDependencies(std::function<void(DependencyStatus)> onChecked) override;
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  const std::filesystem::path& file() const { return recorder_.file(); }
  AnalyticsRecorder& recorder() { return recorder_; }

 private:
  AnalyticsRecorder recorder_;
  engine::DelayedCalls calls_;
};

}  // namespace sdk
