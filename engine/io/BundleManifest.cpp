/*
 * Reads and writes the manifest text of a bundle and holds the rules for the paths in it. Parse
 * goes through ReadJson, checks the fields, then passes each listed path to IsAssetPath, which
 * applies IsPlainName to the parts between slashes; the first bad path refuses the whole manifest.
 */
#include "engine/io/BundleManifest.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"

namespace engine {

std::optional<BundleManifest> BundleManifest::Parse(std::string_view json, std::string& error) {
  std::string why;
  const std::optional<nlohmann::json> parsed = ReadJson(json, why);
  if (!parsed) {
    error = why;
    return std::nullopt;
  }
  const nlohmann::json& value = *parsed;
  // Gives a pointer into the parsed document, not a copy, so it is valid only while parsed lives.
  // The contains test must precede value[key], which on a const object requires the key to exist.
  const auto text = [&](const char* key) -> const std::string* {
    if (!value.is_object() || !value.contains(key) || !value[key].is_string()) return nullptr;
    return value[key].get_ptr<const std::string*>();
  };
  const std::string* name = text("name");
  const std::string* version = text("version");
  std::optional<Hash128> hash = version ? Hash128::Parse(*version) : std::nullopt;
  if (!name || name->empty() || !hash || !value.contains("assets") || !value["assets"].is_array()) {
    error = "the manifest is not an object with a name, a version of 32 hexadecimal digits and a list of assets";
    return std::nullopt;
  }
  BundleManifest manifest{.name = *name, .version = *hash, .assets = {}};
  for (const auto& asset : value["assets"]) {
    if (!asset.is_string() || !IsAssetPath(asset.get_ref<const std::string&>())) {
      error = "the manifest lists " + QuoteValueForLog(asset) + ", which is not a resource path with an extension";
      return std::nullopt;
    }
    manifest.assets.push_back(asset.get<std::string>());
  }
  return manifest;
}

std::string BundleManifest::ToJson() const {
  nlohmann::ordered_json value{{"name", name}, {"version", version.ToHex()}, {"assets", assets}};
  return value.dump(2);
}

std::string BundleManifest::AssetName(std::string_view path) {
  std::string name(path);
  std::replace(name.begin(), name.end(), '/', '.');
  return name;
}

bool BundleManifest::IsAssetPath(std::string_view path) {
  std::string_view last;
  for (std::string_view rest = path;;) {
    std::size_t slash = rest.find('/');
    last = rest.substr(0, slash);
    // An empty part is refused, so "/a.tsv", "a//b.tsv" and "a/" all fail.
    if (!IsPlainName(last)) return false;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  // A leading dot alone starts no extension: ".tsv" is refused, "a.tsv" passes.
  return std::filesystem::path(std::string(last)).has_extension();
}

bool BundleManifest::IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, UTF-8 bytes above 0x7f would be negative and count as control
    // characters without this cast.
    auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace engine
