/*
 * Installs bundle files into one folder per digest, and opens and prunes those folders. Import
 * goes from cheap checks to costly ones: size, digest, then the zip's entries and manifest. What
 * passes is extracted to a temporary folder, which a rename puts in place. Folder names carry the
 * state: a bare hex digest is an installed version, while ".partial-" marks an import under way or
 * abandoned, and both cleanup methods go by that.
 */
#include "engine/io/BundleCache.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/io/ZipReader.h"

namespace engine {
namespace {

// An archive that passed every check: its manifest and, for each asset the
// manifest lists, the index of its entry.
struct CheckedArchive {
  BundleManifest manifest;
  std::string manifestJson;
  // In the order of manifest.assets.
  std::vector<std::size_t> assetEntries;
};

// Why the entries cannot be unpacked safely; empty when they can.
std::string EntriesProblem(const ZipReader& zip, std::uint64_t fileSize, const BundleLimits& limits) {
  // Works from the entry list alone, before CheckArchive reads out any entry.
  std::uint64_t total = 0;
  for (const ZipReader::Entry& entry : zip.entries()) {
    std::string quoted = "entry \"" + entry.name + "\"";
    if (!BundleManifest::IsPlainName(entry.name)) return quoted + " would be written outside the bundle's folder";
    if (entry.link) return quoted + " is a symbolic link";
    if (entry.encrypted) return quoted + " is encrypted";
    if (entry.size > limits.maxEntryBytes) {
      return quoted + " unpacks to " + std::to_string(entry.size) + " bytes, over the limit of " +
             std::to_string(limits.maxEntryBytes);
    }
    total += entry.size;
    // Tested after each addition, so the sum never runs more than one entry past the limit.
    if (total > limits.maxTotalBytes) {
      return "the entries unpack to over " + std::to_string(limits.maxTotalBytes) + " bytes, the limit";
    }
  }
  // With a ratio limit of 100, a file of 1000 bytes may unpack to 100000 bytes at most.
  if (total > limits.maxCompressionRatio * fileSize) {
    return "the entries unpack to " + std::to_string(total) + " bytes, more than " +
           std::to_string(limits.maxCompressionRatio) + " times the file's " + std::to_string(fileSize);
  }
  return {};
}

std::optional<CheckedArchive> CheckArchive(const ZipReader& zip, std::uint64_t fileSize, const BundleLimits& limits,
                                           std::string& error) {
  error = EntriesProblem(zip, fileSize, limits);
  if (!error.empty()) return std::nullopt;
  std::optional<std::size_t> manifestEntry = zip.Find(BundleManifest::ENTRY);
  if (!manifestEntry) {
    error = "it has no manifest";
    return std::nullopt;
  }
  std::optional<std::string> json = zip.Read(*manifestEntry, error);
  std::optional<BundleManifest> manifest = json ? BundleManifest::Parse(*json, error) : std::nullopt;
  if (!manifest) return std::nullopt;
  CheckedArchive archive{.manifest = std::move(*manifest), .manifestJson = std::move(*json), .assetEntries = {}};
  std::set<std::size_t> listed;
  for (const std::string& path : archive.manifest.assets) {
    std::optional<std::size_t> entry = zip.Find(BundleManifest::AssetName(path));
    // Two paths that map to one asset name find the same entry, so the second insert fails and is
    // reported as listed twice.
    if (!entry || !listed.insert(*entry).second) {
      error = "the manifest lists " + path + (entry ? " twice" : ", which the bundle does not hold");
      return std::nullopt;
    }
    archive.assetEntries.push_back(*entry);
  }
  // Each listed asset has its own entry by now, and the one added is the manifest: three assets
  // need exactly four entries.
  if (listed.size() + 1 != zip.entries().size()) {
    error = "it holds entries its manifest does not list";
    return std::nullopt;
  }
  return archive;
}

// Writes the assets and the manifest into `folder`.
bool Extract(const ZipReader& zip, const CheckedArchive& archive, const std::filesystem::path& folder,
             std::string& error) {
  for (std::size_t entry : archive.assetEntries) {
    std::optional<std::string> bytes = zip.Read(entry, error);
    if (!bytes || !WriteFileAtomically(folder / zip.entries()[entry].name, *bytes, error)) return false;
  }
  // Written last, so a folder that holds a manifest also holds its assets; Import relies on this
  // when it finds a folder already in place.
  return WriteFileAtomically(folder / BundleManifest::ENTRY, archive.manifestJson, error);
}

// The name in a cached version's manifest; nothing when it cannot be read.
std::optional<std::string> CachedBundleName(const std::filesystem::path& folder) {
  const std::optional<std::string> text = ReadWholeFile(folder / BundleManifest::ENTRY);
  std::string error;
  const std::optional<BundleManifest> manifest = text ? BundleManifest::Parse(*text, error) : std::nullopt;
  return manifest ? std::optional(manifest->name) : std::nullopt;
}

}  // namespace

BundleCache::BundleCache(std::filesystem::path folder, BundleLimits limits)
    : folder_(std::move(folder)), limits_(limits) {}

// Null both when this version has no folder and when OpenFolder rejects its manifest.
std::shared_ptr<AssetBundle> BundleCache::OpenCached(const Hash128& version) const {
  std::filesystem::path cached = folder_ / version.ToHex();
  std::error_code error;
  if (!std::filesystem::is_directory(cached, error)) return nullptr;
  return AssetBundle::OpenFolder(cached);
}

BundleCache::Imported BundleCache::Import(std::string_view file, const Hash128& version, std::uint64_t size) const {
  if (file.size() != size) {
    return {nullptr, "its size is " + std::to_string(file.size()) + " bytes, its record says " + std::to_string(size)};
  }
  if (Hash128 digest = Md5::Of(file); digest != version) {
    return {nullptr, "its digest is " + digest.ToHex() + ", its record says " + version.ToHex()};
  }
  std::string error;
  std::unique_ptr<ZipReader> zip = ZipReader::Open(file, error);
  if (!zip) return {nullptr, "it does not read as a zip archive: " + error};
  std::optional<CheckedArchive> archive = CheckArchive(*zip, file.size(), limits_, error);
  if (!archive) return {nullptr, std::move(error)};

  std::filesystem::path cached = folder_ / version.ToHex();
  std::error_code fsError;
  std::filesystem::create_directories(folder_, fsError);
  // mkdtemp replaces the X's in this string, giving each concurrent import a folder of its own. It
  // lies inside folder_ so that the rename stays within one directory.
  std::string temp = (folder_ / (version.ToHex() + ".partial-XXXXXX")).string();
  if (fsError || !::mkdtemp(temp.data())) {
    return {nullptr, "the cache folder " + folder_.string() +
                         " cannot be written: " + (fsError ? fsError.message() : std::strerror(errno))};
  }
  bool installed = Extract(*zip, *archive, temp, error);
  // rename does not replace a directory that has files in it, so an existing copy of this version
  // makes it fail.
  if (installed && std::rename(temp.c_str(), cached.c_str()) != 0) {
    // Another import of this version won the race, or a damaged copy is in the way.
    if (!std::filesystem::is_regular_file(cached / BundleManifest::ENTRY, fsError)) {
      std::filesystem::remove_all(cached, fsError);
      installed = std::rename(temp.c_str(), cached.c_str()) == 0;
      if (!installed) error = "cannot move it into " + cached.string() + ": " + std::strerror(errno);
    }
  }
  // After a successful rename nothing is left at this path; otherwise this drops the extracted
  // files that were not needed or are incomplete.
  std::filesystem::remove_all(temp, fsError);
  if (!installed) return {nullptr, std::move(error)};
  return {std::make_shared<AssetBundle>(cached, std::move(archive->manifest)), {}};
}

// Call this only while no import is running, since an active import's folder matches the same
// pattern. A missing cache folder gives 0.
int BundleCache::RemoveUnfinishedImports() const {
  std::error_code error;
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().filename().string().find(".partial-") == std::string::npos) continue;
    std::filesystem::remove_all(entry.path(), error);
    if (!error) ++removed;
  }
  return removed;
}

// Age is not compared: a version goes when it is not in use itself but another version of the same
// bundle is. With a new "cats" in use, an old "cats" is removed, while "dogs", with no version in
// use, stays. The pointers in inUse must not be null.
int BundleCache::RemoveOlderVersions(const std::vector<std::shared_ptr<AssetBundle>>& inUse) const {
  std::error_code error;
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::filesystem::path name = entry.path().filename();
    if (!Hash128::Parse(name.string())) continue;
    auto sameFolder = [&](const auto& bundle) { return bundle->folder().filename() == name; };
    if (std::any_of(inUse.begin(), inUse.end(), sameFolder)) continue;
    const std::optional<std::string> bundleName = CachedBundleName(entry.path());
    auto sameBundle = [&](const auto& bundle) { return bundle->name() == bundleName; };
    // A folder whose manifest cannot be read stays, as nothing tells which bundle it belongs to.
    if (!bundleName || std::none_of(inUse.begin(), inUse.end(), sameBundle)) continue;
    std::error_code removeError;
    std::filesystem::remove_all(entry.path(), removeError);
    if (!removeError) ++removed;
  }
  return removed;
}

}  // namespace engine
