#pragma once
// The second analytics service on a desktop: its reports go to
// "analytics/second_analytics.jsonl" in the data folder and, when a collector
// address is set, to the collector (see AnalyticsRecorder). Custom events
// carry their parameter text as the parameter "fields"; progression events
// are named by their status, ad events by their type.
#include "sdk/clients/analytics/SecondAnalyticsClient.h"
#include "sdk/desktop/analytics/AnalyticsRecorder.h"

namespace sdk {

class FileSecondAnalytics final : public SecondAnalyticsClient {
 public:
  static constexpr const char* SERVICE = "second_analytics";

  FileSecondAnalytics(engine::World& world, const std::filesystem::path& dataFolder, std::string collectorUrl);

  void LogCustomEvent(std::string_view name, std::string_view fields = {}) override;
  void LogProgressionEvent(ProgressionStatus status, std::string_view environment, std::string_view level) override;
  void LogAdEvent(AdEventType type, std::string_view placement, std::string_view adUnitId,
                  std::string_view network) override;
  void SetCustomUserAttribute(std::string_view name, std::string_view value) override;

  const std::filesystem::path& file() const { return recorder_.file(); }
  AnalyticsRecorder& recorder() { return recorder_; }

 private:
  AnalyticsRecorder recorder_;
};

}  // namespace sdk
