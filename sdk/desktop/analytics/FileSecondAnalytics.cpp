/*
 * Maps progress, ad, custom and attribute calls onto the recorder's type, name and parameters.
 * Enum values become fixed words and the other arguments become text parameters, so each call ends
 * as one Record.
 */
#include "sdk/desktop/analytics/FileSecondAnalytics.h"

#include <vector>

namespace sdk {
namespace {

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Started: return "started";
    case ProgressionStatus::Completed: return "completed";
    case ProgressionStatus::Failed: return "failed";
  }
  // Reached only by a value outside the enumerators, which is still recorded, under the name "?".
  return "?";
}

const char* TypeName(AdEventType type) {
  switch (type) {
    case AdEventType::Interstitial: return "interstitial";
    case AdEventType::Reward: return "reward";
    case AdEventType::Banner: return "banner";
  }
  return "?";
}

// Copies each value into a string of its own. The returned vector is a temporary in the calls
// below and lives until Record has returned, so the span made from it stays valid.
std::vector<AnalyticsParameter> Texts(std::initializer_list<std::pair<const char*, std::string_view>> values) {
  std::vector<AnalyticsParameter> parameters;
  for (const auto& [name, value] : values) parameters.push_back({name, std::string(value)});
  return parameters;
}

}  // namespace

FileSecondAnalytics::FileSecondAnalytics(engine::World& world, const std::filesystem::path& dataFolder,
                                         std::string collectorUrl)
    : recorder_(world, SERVICE, dataFolder, std::move(collectorUrl)) {}

void FileSecondAnalytics::LogCustomEvent(std::string_view name, std::string_view fields) {
  // The parameter is written even when the text is empty, so a custom event always carries
  // "fields".
  recorder_.Record("event", name, Texts({{"fields", fields}}));
}

void FileSecondAnalytics::LogProgressionEvent(ProgressionStatus status, std::string_view environment,
                                              std::string_view level) {
  // A started level "3" in "forest" gives type "progression", name "started" and the parameters
  // environment "forest" and level "3".
  recorder_.Record("progression", StatusName(status), Texts({{"environment", environment}, {"level", level}}));
}

void FileSecondAnalytics::LogAdEvent(AdEventType type, std::string_view placement, std::string_view adUnitId,
                                     std::string_view network) {
  recorder_.Record("ad", TypeName(type),
                   Texts({{"placement", placement}, {"ad_unit", adUnitId}, {"network", network}}));
}

void FileSecondAnalytics::SetCustomUserAttribute(std::string_view name, std::string_view value) {
  recorder_.Record("user_property", name, Texts({{"value", value}}));
}

}  // namespace sdk
