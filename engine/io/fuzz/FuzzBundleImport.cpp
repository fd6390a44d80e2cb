// Any bytes as a downloaded bundle whose record matches them (so every input
// reaches the zip and the manifest): the import refuses it with a reason or
// caches it whole, and the cached copy opens again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/base/fuzz/FuzzSupport.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Md5.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view file = fuzz::Text(data, size);
  const std::filesystem::path folder = fuzz::ScratchFolder() / "bundles";
  const engine::BundleCache cache(folder);
  const engine::Hash128 version = engine::Md5::Of(file);
  engine::BundleCache::Imported imported = cache.Import(file, version, size);
  if (imported.bundle == nullptr && imported.error.empty()) std::abort();
  if (imported.bundle && !cache.OpenCached(version)) std::abort();
  std::filesystem::remove_all(folder);
  return 0;
}
