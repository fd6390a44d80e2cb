/*
 * Opens an extracted bundle by parsing the manifest in its folder, and finds asset files there by
 * turning a resource path into an asset name and trying extensions on it.
 */
#include "engine/io/AssetBundle.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine {

AssetBundle::AssetBundle(std::filesystem::path folder, BundleManifest manifest)
    : folder_(std::move(folder)), manifest_(std::move(manifest)) {}

std::shared_ptr<AssetBundle> AssetBundle::OpenFolder(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / BundleManifest::ENTRY;
  std::optional<std::string> text = ReadWholeFile(file);
  // This text serves the case where there is nothing to parse.
  std::string error = "it cannot be read";
  std::optional<BundleManifest> manifest = text ? BundleManifest::Parse(*text, error) : std::nullopt;
  if (!manifest) {
    LogWarning("Asset bundle " + file.string() + ": " + error);
    return nullptr;
  }
  return std::make_shared<AssetBundle>(folder, std::move(*manifest));
}

std::optional<std::filesystem::path> AssetBundle::FindFile(std::string_view path,
                                                           std::span<const std::string_view> extensions) const {
  std::string name = BundleManifest::AssetName(path);
  // The order of the extensions is their priority: the first existing file wins.
  for (std::string_view extension : extensions) {
    std::filesystem::path candidate = folder_ / (name + std::string(extension));
    std::error_code error;
    // With the error_code overload a failed lookup counts as not found instead of throwing.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace engine
