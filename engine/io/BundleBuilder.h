#pragma once
// Packs assets into an asset bundle: a zip file of the assets under their
// asset names plus the manifest (see BundleManifest). The same assets always
// give the same bytes, so rebuilding unchanged content keeps its version
// and players' caches stay valid.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class BundleBuilder {
 public:
  explicit BundleBuilder(std::string name);

  // One asset by resource path with its extension ("Categories/Cat0009.tsv").
  // False and `error` when the path is not one, or another asset already has
  // its asset name.
  bool Add(std::string path, std::string bytes, std::string& error);
  // Every file below `folder`, by its path relative to it.
  bool AddFolder(const std::filesystem::path& folder, std::string& error);

  // The bundle's bytes; nothing and `error` when no asset was added or the
  // zip cannot be written.
  std::optional<std::string> Build(std::string& error) const;

 private:
  std::string name_;
  std::map<std::string, std::pair<std::string, std::string>> assets_;  // by asset name: path, bytes
};

}  // namespace engine
