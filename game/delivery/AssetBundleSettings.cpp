/*
 * Converts catalogue records to and from JSON and interprets their text members. Both directions
 * walk the MEMBERS table, so they agree on the keys. The records keep version, size and hash as
 * text, and the getters parse it on each call, reading the Android members. FromJson accepts or
 * refuses a catalogue as a whole: one bad record discards the rest.
 */
#include "game/delivery/AssetBundleSettings.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"
#include "game/helpers/Numbers.h"

namespace {

using Member = std::string AssetBundleSettings::*;

// The order here is the order of the members in the written JSON. A new member needs an entry, or
// it is neither stored nor read back.
constexpr std::pair<const char*, Member> MEMBERS[] = {
    {"name", &AssetBundleSettings::name},
    {"android", &AssetBundleSettings::android},
    {"android_128", &AssetBundleSettings::android_128},
    {"android_expire_version", &AssetBundleSettings::android_expire_version},
    {"android_size", &AssetBundleSettings::android_size},
    {"ios", &AssetBundleSettings::ios},
    {"ios_128", &AssetBundleSettings::ios_128},
    {"ios_expire_version", &AssetBundleSettings::ios_expire_version},
    {"ios_size", &AssetBundleSettings::ios_size},
};

}  // namespace

std::string AssetBundleSettings::GetURI() const { return android; }

engine::Hash128 AssetBundleSettings::GetHash() const {
  return engine::Hash128::Parse(android_128).value_or(engine::Hash128{});
}

bool AssetBundleSettings::Expired(const std::string& applicationVersion) const {
  // A record written without an expiry version is meant to last.
  if (android_expire_version.empty()) return false;
  // Reaching the expiry version is enough: a record with expiry 1.5.0 is expired for application
  // 1.5.0.
  return MyUtils::CompareVersion(android_expire_version, applicationVersion) <= 0;
}

std::uint64_t AssetBundleSettings::GetSizeInBytes() const {
  std::string digits = android_size;
  std::erase(digits, ',');
  std::uint64_t bytes = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bytes);
  // The digits must be used up to the end, so "1,048,576" gives 1048576 while "12 MB" gives 0. A
  // number too large for 64 bits also gives 0.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 0;
  return bytes;
}

// BYTES_PER_MB is a double, so the fraction survives: 1572864 bytes give 1.5.
float AssetBundleSettings::GetSizeInMb() const { return static_cast<float>(GetSizeInBytes() / BYTES_PER_MB); }

bool AssetBundleSettings::Matches(const AssetBundleSettings& other) const {
  return name == other.name && android == other.android && android_128 == other.android_128 && ios == other.ios &&
         ios_128 == other.ios_128;
}

std::string AssetBundleSettings::ToJson(const std::vector<AssetBundleSettings>& catalogue) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const AssetBundleSettings& record : catalogue) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, member] : MEMBERS) {
      const std::string& value = record.*member;
      // Empty becomes null, and FromJson leaves a null member empty, so a catalogue within the
      // bounds reads back the same.
      object[key] = value.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(value);
    }
    array.push_back(std::move(object));
  }
  return array.dump();
}

std::optional<std::vector<AssetBundleSettings>> AssetBundleSettings::FromJson(const std::string& text,
                                                                              std::string& why) {
  if (text.empty()) return std::vector<AssetBundleSettings>{};
  // Checked before parsing, so an oversized text costs no parse. The bounds are inclusive: 1000
  // records pass and 1001 are refused.
  if (text.size() > MAX_TEXT_BYTES) {
    why = std::to_string(text.size()) + " bytes, more than " + std::to_string(MAX_TEXT_BYTES);
    return std::nullopt;
  }
  const std::optional<nlohmann::json> parsed = engine::ReadJson(text, why);
  if (!parsed) return std::nullopt;
  if (!parsed->is_array()) {
    why = "not a JSON array of records";
    return std::nullopt;
  }
  if (parsed->size() > MAX_RECORDS) {
    why = std::to_string(parsed->size()) + " records, more than " + std::to_string(MAX_RECORDS);
    return std::nullopt;
  }
  std::vector<AssetBundleSettings> catalogue;
  for (const nlohmann::json& element : *parsed) {
    if (!element.is_object()) {
      why = "a record that is not an object";
      return std::nullopt;
    }
    AssetBundleSettings record;
    for (const auto& [key, member] : MEMBERS) {
      auto value = element.find(key);
      // An absent key counts like null. Keys outside MEMBERS are never looked up, so extra ones do
      // no harm to the read.
      if (value == element.end() || value->is_null()) continue;
      if (!value->is_string()) {
        why = std::string("a \"") + key + "\" that is not a text";
        return std::nullopt;
      }
      // get_ref looks at the length without copying the string; the copy is made once the bound is
      // met.
      if (value->get_ref<const std::string&>().size() > MAX_MEMBER_LENGTH) {
        why = std::string("a \"") + key + "\" longer than " + std::to_string(MAX_MEMBER_LENGTH) + " bytes";
        return std::nullopt;
      }
      record.*member = value->get<std::string>();
    }
    catalogue.push_back(std::move(record));
  }
  return catalogue;
}
