#pragma once
// An asset bundle opened from the bundle cache: its assets lie in one folder
// as plain files named by asset name (see BundleManifest), so every resource
// type loads from a bundle with the same loader as from the shipped folders.
// Resources::SetBundles makes Resources::Load look in bundles first.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/BundleManifest.h"
#include "engine/io/Resources.h"

namespace engine {

class AssetBundle {
 public:
  // `folder` holds the assets the manifest lists, as BundleCache extracts them.
  AssetBundle(std::filesystem::path folder, BundleManifest manifest);
  // The bundle extracted in `folder`; nullptr and a log line when its
  // manifest is missing or bad.
  static std::shared_ptr<AssetBundle> OpenFolder(const std::filesystem::path& folder);

  const std::string& name() const { return manifest_.name; }
  const std::filesystem::path& folder() const { return folder_; }
  // The digest of the assets (see BundleManifest).
  const Hash128& version() const { return manifest_.version; }
  // Resource paths with their extensions.
  const std::vector<std::string>& assetPaths() const { return manifest_.assets; }

  // The file of a resource path (no extension) with one of the extensions.
  std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                std::span<const std::string_view> extensions) const;

  // Every asset of the bundle that T's loader takes, in manifest order,
  // loaded afresh (not through the Resources cache).
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() const {
    std::vector<std::shared_ptr<T>> result;
    for (const auto& asset : manifest_.assets) {
      std::filesystem::path path(asset);
      if (!Resources::HasExtension(path, ResourceLoader<T>::Extensions())) continue;
      if (auto loaded = ResourceLoader<T>::FromFile(folder_ / BundleManifest::AssetName(asset), path.stem().string())) {
        result.push_back(std::move(loaded));
      }
    }
    return result;
  }

 private:
  std::filesystem::path folder_;
  BundleManifest manifest_;
};

}  // namespace engine
