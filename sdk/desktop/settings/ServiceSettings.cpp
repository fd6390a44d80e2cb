/*
 * Reads the settings file over a structure that already holds the defaults, so a missing or
 * refused member leaves its default in place. Load pairs each member name with a reader,
 * ReadMembers hands the values out, and Format repeats this one level down for an ad format. The
 * readers made by Text, InRange and Format hold references to their targets, which must therefore
 * outlive them.
 */
#include "sdk/desktop/settings/ServiceSettings.h"

#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <type_traits>

#include "engine/base/Log.h"
#include "sdk/desktop/base/JsonFile.h"

namespace sdk {
namespace {

using Readers = std::map<std::string_view, std::function<void(const nlohmann::json&, const std::string& where)>>;

// The place grows by one name per level, so a bad fill rate is reported as the file's path
// followed by ".ads.banner.fillRate".
void Complain(const std::string& where, std::string_view what) {
  engine::LogWarning("ServiceSettings: " + where + " " + std::string(what) + ", default kept");
}

// Hands each member to its reader; members without one are reported.
void ReadMembers(const nlohmann::json& object, const std::string& where, const Readers& readers) {
  // Walks the members of the file rather than the readers: an absent setting needs no handling,
  // and a misspelt one is noticed.
  for (const auto& [key, value] : object.items()) {
    auto reader = readers.find(key);
    if (reader == readers.end()) {
      Complain(where + "." + key, "is not a setting");
    } else {
      reader->second(value, where + "." + key);
    }
  }
}

auto Text(std::string& target) {
  return [&target](const nlohmann::json& value, const std::string& where) {
    if (!value.is_string()) return Complain(where, "is not a text");
    target = value.get<std::string>();
  };
}

template <class Number>
auto InRange(Number& target, double min, double max) {
  return [&target, min, max](const nlohmann::json& value, const std::string& where) {
    if (!value.is_number()) return Complain(where, "is not a number");
    double number = value.get<double>();
    // Both bounds are allowed, and the negated test also refuses a NaN. For an integer target 3.0
    // is taken as 3, while 3.5 is refused.
    if (!(number >= min && number <= max) || (std::is_integral_v<Number> && number != std::floor(number))) {
      return Complain(where, "is out of range");
    }
    // The range is checked first because converting a double that does not fit the target type is
    // undefined.
    target = static_cast<Number>(number);
  };
}

auto Format(AdFormatSettings& format) {
  return [&format](const nlohmann::json& value, const std::string& where) {
    if (!value.is_object()) return Complain(where, "is not an object");
    constexpr double MAX_SECONDS = 3600;
    // Stays within a 32-bit int, the type of the codes on the desktop platforms.
    constexpr double MAX_CODE = 1 << 30;
    // Members are judged one by one: with a fillRate of 0.5 and a loadDelay of -1, the first is
    // taken and the second keeps its default.
    ReadMembers(value, where,
                {{"fillRate", InRange(format.fillRate, 0, 1)},
                 {"loadFailureCode", InRange(format.loadFailureCode, 1, MAX_CODE)},
                 {"loadDelay", InRange(format.loadDelaySeconds, 0, MAX_SECONDS)},
                 {"showFailureCode", InRange(format.showFailureCode, 0, MAX_CODE)},
                 {"length", InRange(format.lengthSeconds, 0, MAX_SECONDS)}});
  };
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
  // Defaults differ by format, so an "interstitial" object that gives only fillRate still has its
  // length of 3 seconds.
  ServiceSettings settings;
  std::optional<nlohmann::json> root = ReadJsonObjectFile(file, "ServiceSettings");
  if (!root) return settings;
  AdNetworkSettings& ads = settings.ads;
  ReadMembers(*root, file.string(),
              {{"timeHost", Text(settings.timeHost)},
               {"configUrl", Text(settings.configUrl)},
               {"collectorUrl", Text(settings.collectorUrl)},
               {"catalogUrl", Text(settings.catalogUrl)},
               {"ads", [&ads](const nlohmann::json& value, const std::string& where) {
                  if (!value.is_object()) return Complain(where, "is not an object");
                  ReadMembers(value, where,
                              {{"banner", Format(ads.banner)},
                               {"interstitial", Format(ads.interstitial)},
                               {"rewardedVideo", Format(ads.rewardedVideo)},
                               {"appOpen", Format(ads.appOpen)}});
                }}});
  return settings;
}

}  // namespace sdk
