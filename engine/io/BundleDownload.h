#pragma once
// Brings the asset bundles of a catalogue into the cache: a version the cache
// holds opens from the device without a request, the rest are fetched with
// WebRequest, a few at a time, and imported off the main thread, so no frame
// waits. Progress is read on the main thread between frames.
//
//   BundleDownload download(cache, records);
//   every frame: download.Update(); ... download.progress() ...
//   until download.isDone() or download.failed()
//
// All or nothing: bundles() gives every bundle once all are ready. A bundle
// that fails (no answer, a server that stalls, an HTTP error, refused
// content) is logged with its address, and those not yet fetched are then
// given up; bundles imported by other downloads and the cache stay as they
// were.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/BundleCache.h"
#include "engine/io/WebRequest.h"

namespace engine {

// Where one bundle is and what its file must be.
struct BundleRecord {
  std::string url;         // only http and https addresses are fetched
  Hash128 version;         // the digest of the file (see Md5)
  std::uint64_t size = 0;  // of the file, in bytes
};

class BundleDownload {
 public:
  // Bundles fetched or imported at the same time. Each fetch holds a socket
  // and each import a thread: a catalogue of many bundles fetched all at once
  // would use up the process's file descriptors, and every file the game
  // opens meanwhile would fail.
  static constexpr std::size_t MAX_PARALLEL_FETCHES = 4;

  // A request that receives nothing for `stallSeconds` fails its bundle.
  BundleDownload(const BundleCache& cache, std::vector<BundleRecord> records,
                 int stallSeconds = WebRequest::DEFAULT_STALL_SECONDS);
  // Stops the requests still in flight and waits for imports under way.
  ~BundleDownload();
  BundleDownload(const BundleDownload&) = delete;
  BundleDownload& operator=(const BundleDownload&) = delete;

  // An address that is fetched: http or https.
  static bool IsWebAddress(std::string_view url);

  // Moves the bundles forward; once per frame on the main thread, after
  // WebRequest::PollAll.
  void Update();

  // Every bundle is ready or has failed.
  bool isDone() const;
  bool failed() const;
  // 0 to 1: the mean over the bundles of their bytes received against their
  // size; a bundle from the cache or one that has finished counts as 1, one
  // not yet fetched as 0.
  float progress() const;
  // Bytes received so far, summed over the requests.
  std::uint64_t downloadedBytes() const;
  // Every bundle in record order once all are ready; empty until then and
  // after a failure.
  std::vector<std::shared_ptr<AssetBundle>> bundles() const;

 private:
  struct Item;

  // Starts fetches while fewer than MAX_PARALLEL_FETCHES are under way; after
  // a failure gives up those not started.
  void StartFetches();

  BundleCache cache_;
  int stallSeconds_;
  std::vector<Item> items_;
};

}  // namespace engine
