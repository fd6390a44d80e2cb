#pragma once
// What an asset bundle says about itself, kept in its entry "manifest" as
// JSON: {"name": "levels", "version": "<32 hex digits>", "assets": [...]}.
//
// Assets are listed by resource path with the file extension
// ("Categories/Cat0009.tsv"), so the loader knows the type; each is stored in
// the zip under its asset name, the path with "/" replaced by "."
// ("Categories.Cat0009.tsv"). The version is a digest of the assets (their
// paths and bytes), which names the content apart from how it is packed;
// the bundle's file has a digest of its own in the catalogue.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Hash128.h"

namespace engine {

struct BundleManifest {
  // Asset entries always have an extension, so none can be called this.
  static constexpr std::string_view ENTRY = "manifest";

  std::string name;
  Hash128 version;
  std::vector<std::string> assets;

  // Nothing and `error` when the text is not a manifest or lists a path
  // that IsAssetPath refuses. Logs nothing, so it may run on any thread.
  static std::optional<BundleManifest> Parse(std::string_view json, std::string& error);
  std::string ToJson() const;

  static std::string AssetName(std::string_view path);
  // A relative resource path whose parts are plain names and whose last part
  // has an extension.
  static bool IsAssetPath(std::string_view path);
  // Usable as one file name inside a folder: not empty, not "." or "..", no
  // separator, drive colon or control character, so it cannot name a place
  // outside the folder it is written to.
  static bool IsPlainName(std::string_view name);
};

}  // namespace engine
