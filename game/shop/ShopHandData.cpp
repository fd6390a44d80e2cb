/*
 * Reads the numbers into a struct that already holds the defaults, so one bad member leaves the
 * others usable. Text that is not an object returns early with those defaults untouched.
 */
#include "game/shop/ShopHandData.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"

namespace {

// The member as a count from 1 to `most`; nothing when it is anything else.
bool ReadCount(const nlohmann::json& object, const char* key, std::int64_t most, int& into, std::string& problems) {
  const auto found = object.find(key);
  // A missing member counts as fine and is not logged.
  if (found == object.end()) return true;
  // Fractions and quoted numbers fail here, even 500.0 or "500".
  if (found->is_number_integer()) {
    const std::int64_t value = found->get<std::int64_t>();
    // Checked at 64 bits, before narrowing, so a value too large for an int is refused and not cut
    // short.
    if (value > 0 && value <= most) {
      into = static_cast<int>(value);
      return true;
    }
  }
  problems += std::string(problems.empty() ? "" : ", ") + key + " " + engine::QuoteValueForLog(*found);
  return false;
}

}  // namespace

ShopHandData ShopHandData::FromJson(std::string_view text, int maxItems) {
  ShopHandData data;
  std::string why = "not a JSON object";
  const nlohmann::json json = engine::ReadJson(text, why).value_or(nlohmann::json());
  if (!json.is_object()) {
    engine::LogWarning("data_shop_hand: " + why + ", the shop keeps its defaults: " + engine::QuoteForLog(text));
    return data;
  }
  constexpr std::int64_t ANY = std::numeric_limits<std::int32_t>::max();
  std::string problems;
  bool fine = ReadCount(json, "randomPrice", ANY, data.randomPrice, problems);
  // ReadCount stands left of && so that it runs even after an earlier failure.
  fine = ReadCount(json, "coinAd", ANY, data.coinAd, problems) && fine;
  fine = ReadCount(json, "numItem", maxItems, data.numItem, problems) && fine;
  if (!fine) engine::LogWarning("data_shop_hand: " + problems + " out of range, those keep their defaults");
  return data;
}
