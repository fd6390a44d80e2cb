/*
 * Derives the layout folders from the executable's folder by path arithmetic, then probes the disk
 * for the first that fits. Roots turns that result and any override into a search list.
 */
#include "engine/platform/ResourceLayout.h"

namespace engine {

std::vector<std::filesystem::path> ResourceLayout::Candidates(const std::filesystem::path& executableFolder,
                                                              std::string_view package) {
  std::filesystem::path folder = executableFolder.lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // "bin/" names the same folder as "bin"
  // For "/opt/game/bin/" this is "/opt/game", after the trailing slash was dropped above.
  const std::filesystem::path above = folder.parent_path();
  return {above / "share" / package, above};
}

std::optional<std::filesystem::path> ResourceLayout::Find(const std::filesystem::path& executableFolder,
                                                          std::string_view package) {
  for (const std::filesystem::path& folder : Candidates(executableFolder, package)) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so the next
    // candidate is tried.
    if (std::filesystem::is_directory(folder / ASSETS, error)) return folder;
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> ResourceLayout::Roots(const std::optional<std::filesystem::path>& layout,
                                                         std::span<const std::filesystem::path> assetsOverride) {
  std::vector<std::filesystem::path> roots(assetsOverride.begin(), assetsOverride.end());
  if (layout) {
    // An override replaces only the assets; generated content still follows it.
    if (roots.empty()) roots.push_back(*layout / ASSETS);
    roots.push_back(*layout / GENERATED);
  }
  return roots;
}

}  // namespace engine
