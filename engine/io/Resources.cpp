/*
 * Turns extensionless resource paths into files and holds the process-wide state behind the Load
 * templates: roots, bundles, the cache, the recently used list and the load counter. Load looks in
 * Cache() first, then asks FindFile, which tries the bundles before the roots. Replacing the roots
 * or bundles unloads everything, because the same path may then lead to another file.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

std::vector<std::filesystem::path>& RootList() {
  static std::vector<std::filesystem::path> roots{"assets"};
  return roots;
}

std::vector<std::shared_ptr<AssetBundle>>& BundleList() {
  static std::vector<std::shared_ptr<AssetBundle>> bundles;
  return bundles;
}

}  // namespace

// Compares exactly, dot and letter case included: for ".txt", a file ending in ".TXT" does not
// match.
bool Resources::HasExtension(const std::filesystem::path& file, std::span<const std::string_view> extensions) {
  std::string ext = file.extension().string();
  return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view e) { return ext == e; });
}

std::span<const std::string_view> ResourceLoader<TextAsset>::Extensions() {
  static constexpr std::array<std::string_view, 5> kExtensions{".txt", ".tsv", ".json", ".csv", ".bytes"};
  return kExtensions;
}

std::shared_ptr<TextAsset> ResourceLoader<TextAsset>::FromFile(const std::filesystem::path& file,
                                                               std::string_view name) {
  std::optional<std::string> text = ReadWholeFile(file);
  // Load does not cache a null result, so an unreadable file is tried again next time.
  if (!text) return nullptr;
  return std::make_shared<TextAsset>(TextAsset{std::string(name), std::move(*text)});
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
  RootList() = std::move(roots);
  UnloadAll();
}

const std::vector<std::filesystem::path>& Resources::Roots() { return RootList(); }

void Resources::SetBundles(std::vector<std::shared_ptr<AssetBundle>> bundles) {
  BundleList() = std::move(bundles);
  UnloadAll();
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::span<const std::string_view> extensions) {
  // Resource paths are relative; anything that could climb out of a root is not one.
  std::filesystem::path relative{std::string(path)};
  // Joining an absolute path to a root would drop the root, so it is refused here.
  if (path.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  for (const auto& bundle : BundleList()) {
    if (auto file = bundle->FindFile(path, extensions)) return file;
  }
  for (const auto& root : RootList()) {
    for (std::string_view ext : extensions) {
      std::filesystem::path candidate = root / relative;
      // Appended rather than replaced, so dots in a name survive: "Map1.2" becomes "Map1.2.txt",
      // not "Map1.txt".
      candidate += std::string(ext);
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> Resources::FindAll(std::string_view folder,
                                                      std::span<const std::string_view> extensions) {
  std::vector<std::filesystem::path> found;
  std::set<std::string> seen;
  for (const auto& root : RootList()) {
    std::error_code error;
    std::filesystem::path dir = root / std::string(folder);
    if (!std::filesystem::is_directory(dir, error)) continue;
    std::vector<std::filesystem::path> inRoot;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      if (entry.is_regular_file() && HasExtension(entry.path(), extensions)) inRoot.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the choice repeatable when one root has the
    // same stem twice: a.json comes before a.txt and hides it.
    std::sort(inRoot.begin(), inRoot.end());
    for (auto& file : inRoot) {
      if (seen.insert(file.stem().string()).second) found.push_back(std::move(file));
    }
  }
  // Merges the roots into one order by name. The comparison is by character, so Level10 comes
  // before Level2.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.stem().string() < b.stem().string(); });
  return found;
}

std::map<Resources::CacheKey, Resources::CacheEntry>& Resources::Cache() {
  static std::map<CacheKey, CacheEntry> cache;
  return cache;
}

RecentlyUsed& Resources::Recent() {
  static RecentlyUsed recent(DEFAULT_KEPT_BUDGET);
  return recent;
}

std::uint64_t& Resources::FileLoadCount() {
  static std::uint64_t count = 0;
  return count;
}

// Only the references held here are dropped: a resource still held elsewhere lives on, but the
// next Load reads a second copy from the file. FileLoadCount is not reset.
void Resources::UnloadAll() {
  Recent().Clear();
  Cache().clear();
}

}  // namespace engine
