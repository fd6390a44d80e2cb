#pragma once
// Asset bundles kept on the device, keyed by the 128-bit digest of their
// file: "<folder>/<32 hex digits>/" holds one bundle's assets, extracted.
// A bundle enters the cache only through Import, which checks the
// downloaded file against its record and refuses anything hostile before a
// byte is written, extracts into a temporary folder and renames it into
// place when whole. A cached version is trusted when opened again; the older
// versions of the bundles in use are removed by RemoveOlderVersions. A folder
// that cannot be written fails the import: bundles are only ever served from
// the cache.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/AssetBundle.h"
#include "engine/io/Hash128.h"

namespace engine {

// Bounds on what an imported bundle may unpack to.
struct BundleLimits {
  std::uint64_t maxEntryBytes = 64ull << 20;   // one asset, uncompressed
  std::uint64_t maxTotalBytes = 512ull << 20;  // all assets, uncompressed
  std::uint64_t maxCompressionRatio = 100;     // all assets, uncompressed, to the bundle's file size
};

class BundleCache {
 public:
  // The bundle, or why it was refused.
  struct Imported {
    std::shared_ptr<AssetBundle> bundle;
    std::string error;
  };

  // `folder` need not exist yet; it is created on the first import.
  explicit BundleCache(std::filesystem::path folder, BundleLimits limits = {});

  const std::filesystem::path& folder() const { return folder_; }

  // The cached bundle of that version; nullptr when there is none, and a log
  // line when the cached one cannot be opened.
  std::shared_ptr<AssetBundle> OpenCached(const Hash128& version) const;

  // Checks a bundle file against the size and version (digest) of its record
  // and the limits, and caches it. Logs nothing, so it may run off the main
  // thread; imports of the same version may run side by side.
  Imported Import(std::string_view file, const Hash128& version, std::uint64_t size) const;

  // Removes the temporary folders of imports that never finished (the game
  // was killed while extracting); call it before any import of this run.
  // Returns how many were removed.
  int RemoveUnfinishedImports() const;

  // Removes the cached versions of the bundles in use other than the ones in
  // use; versions of other bundles, and anything that is not a cached
  // version, stay. Returns how many were removed.
  int RemoveOlderVersions(const std::vector<std::shared_ptr<AssetBundle>>& inUse) const;

 private:
  std::filesystem::path folder_;
  BundleLimits limits_;
};

}  // namespace engine
