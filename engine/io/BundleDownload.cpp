/*
 * Takes a list of bundles from record to opened bundle, one Update at a time. The constructor
 * opens what the cache holds and starts the first requests. Update then turns a finished request
 * into an import, collects that import on a later call and refills free slots through
 * StartFetches. An Item's state is read from which of its fields are set, and one failed item
 * stops further requests from starting.
 */
#include "engine/io/BundleDownload.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <future>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/WebRequest.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
constexpr std::launch IMPORT_LAUNCH = std::launch::deferred;  // the browser build has no threads
#else
constexpr std::launch IMPORT_LAUNCH = std::launch::async;
#endif

}  // namespace

bool BundleDownload::IsWebAddress(std::string_view url) {
  std::size_t end = url.find("://");
  if (end == std::string_view::npos) return false;
  std::string scheme(url.substr(0, end));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}

struct BundleDownload::Item {
  BundleRecord record;
  std::shared_ptr<WebRequest> request;  // once its fetch has started; never for a bundle from the cache
  std::future<BundleCache::Imported> import;
  std::shared_ptr<AssetBundle> bundle;
  bool failed = false;

  bool settled() const { return bundle || failed; }
  bool waiting() const { return !settled() && !request; }
  // The request stays set during the import, so a bundle holds its slot until it is opened or
  // fails, not merely until its bytes are in.
  bool underWay() const { return !settled() && request; }

  void Fail(std::string_view why) {
    failed = true;
    LogWarning("Asset bundle " + record.url + " not loaded: " + std::string(why));
  }
};

BundleDownload::BundleDownload(const BundleCache& cache, std::vector<BundleRecord> records, int stallSeconds)
    : cache_(cache), stallSeconds_(stallSeconds) {
  items_.reserve(records.size());
  for (BundleRecord& record : records) {
    Item& item = items_.emplace_back();
    item.record = std::move(record);
    if ((item.bundle = cache_.OpenCached(item.record.version))) continue;
    if (!IsWebAddress(item.record.url)) item.Fail("only http and https addresses are fetched");
  }
  StartFetches();
}

void BundleDownload::StartFetches() {
  // A bad address found by the constructor also leads here, and then no request is sent at all.
  // Items given up are marked without a log line; those under way go on, and isDone waits for
  // them.
  if (failed()) {
    for (Item& item : items_) item.failed = item.failed || item.waiting();
    return;
  }
  std::size_t underWay = std::count_if(items_.begin(), items_.end(), [](const Item& item) { return item.underWay(); });
  for (Item& item : items_) {
    // With six records and one cached, four of the other five start now and the fifth once one of
    // them has settled.
    if (underWay >= MAX_PARALLEL_FETCHES) return;
    if (!item.waiting()) continue;
    item.request = WebRequest::Get(item.record.url);
    item.request->SetMaxBytes(item.record.size);
    item.request->SetStallTimeout(stallSeconds_);
    item.request->Send();
    ++underWay;
  }
}

BundleDownload::~BundleDownload() {
  // Abort covers only the requests; the wait for running imports comes from destroying their
  // std::async futures with items_.
  for (Item& item : items_) {
    if (item.request) item.request->Abort();
  }
}

void BundleDownload::Update() {
  for (Item& item : items_) {
    if (item.settled()) continue;
    if (item.import.valid()) {
      // A deferred import (no threads) runs here, on the frame that collects it.
      if (item.import.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) continue;
      BundleCache::Imported imported = item.import.get();
      if (imported.bundle) {
        item.bundle = std::move(imported.bundle);
      } else {
        item.Fail(imported.error);
      }
    } else if (item.request && item.request->isDone()) {
      if (item.request->result() != WebRequest::Result::Success) {
        item.Fail(item.request->error());
        continue;
      }
      try {
        // The task copies the cache and record and shares the request, so the text it reads stays
        // alive. An exception leaving it would be rethrown by get on the main thread, so it
        // becomes a failed import instead.
        item.import = std::async(IMPORT_LAUNCH, [cache = cache_, request = item.request, record = item.record] {
          try {
            return cache.Import(request->text(), record.version, record.size);
          } catch (const std::exception& error) {
            return BundleCache::Imported{nullptr, std::string("import failed: ") + error.what()};
          }
        });
      } catch (const std::system_error& error) {
        item.Fail(std::string("no thread to import it: ") + error.what());
      }
    }
  }
  StartFetches();
}

bool BundleDownload::isDone() const {
  return std::all_of(items_.begin(), items_.end(), [](const Item& item) { return item.settled(); });
}

bool BundleDownload::failed() const {
  return std::any_of(items_.begin(), items_.end(), [](const Item& item) { return item.failed; });
}

float BundleDownload::progress() const {
  if (items_.empty()) return 1.0f;
  double sum = 0;
  for (const Item& item : items_) {
    // A size of zero counts as complete, which keeps it out of the division below. With one bundle
    // cached, one at 50 of 200 bytes and two waiting, the result is (1 + 0.25) / 4 = 0.3125.
    if (item.settled() || item.record.size == 0 || (item.request && item.request->isDone())) {
      sum += 1;
    } else if (item.request) {
      sum += std::min(1.0, static_cast<double>(item.request->downloadedBytes()) / item.record.size);
    }
  }
  return static_cast<float>(sum / items_.size());
}

std::uint64_t BundleDownload::downloadedBytes() const {
  std::uint64_t sum = 0;
  for (const Item& item : items_) {
    if (item.request) sum += item.request->downloadedBytes();
  }
  return sum;
}

std::vector<std::shared_ptr<AssetBundle>> BundleDownload::bundles() const {
  std::vector<std::shared_ptr<AssetBundle>> result;
  for (const Item& item : items_) {
    if (!item.bundle) return {};
    result.push_back(item.bundle);
  }
  return result;
}

}  // namespace engine
