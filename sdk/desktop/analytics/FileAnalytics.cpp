/*
 * Gives each analytics call a report type and passes it to the recorder, which does the storing
 * and sending. The dependency check amounts to making the recorder's folder.
 */
#include "sdk/desktop/analytics/FileAnalytics.h"

#include "engine/base/Assert.h"

namespace sdk {

FileAnalytics::FileAnalytics(engine::World& world, const std::filesystem::path& dataFolder, std::string collectorUrl)
    : recorder_(world, SERVICE, dataFolder, std::move(collectorUrl)), calls_(world) {}

void FileAnalytics::CheckDependencies(std::function<void(DependencyStatus)> onChecked) {
  ENGINE_ASSERT(onChecked, "Analytics: CheckDependencies needs a function to call with the status");
  // The folder is made when the delayed call runs, and the status is handed over from there
  // instead of from inside CheckDependencies.
  calls_.CallAfter(0, [this, onChecked = std::move(onChecked)] {
    onChecked(recorder_.PrepareFolder() ? DependencyStatus::Available : DependencyStatus::Unavailable);
  });
}

void FileAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  recorder_.Record("event", name, parameters);
}

void FileAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  const AnalyticsParameter parameter{"value", std::string(value)};
  // A span over one local is enough, since Record turns the parameters into text before it
  // returns.
  recorder_.Record("user_property", name, {&parameter, 1});
}

}  // namespace sdk
