#pragma once
// An analytics collector on a free loopback port that behaves as a real one:
// it takes batches of report lines (POST, one line each) and keeps each
// report once, by its "report_id", dropping a repeat. It can hold its answers
// back, as a slow or hung collector does, while keeping what has arrived.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "testing/LocalHttpServer.h"

namespace testing_support {

class LocalCollector {
 public:
  LocalCollector();

  std::string Url() const { return server_.Url("/collect"); }
  // While held, a batch is kept when it arrives but answered only once the
  // hold is lifted, or when the collector stops.
  void HoldAnswers(bool held) { held_ = held; }

  std::size_t batches() const;
  // Every line received, repeats included, in the order they came.
  std::vector<std::string> Received() const;
  // The reports kept: each id once, in the order they first came.
  std::vector<std::string> Kept() const;
  // Lines whose id had been received before.
  std::size_t repeats() const;
  // Waits until `count` batches have arrived; false when `limit` passes first.
  bool WaitForBatches(std::size_t count, std::chrono::seconds limit) const;

  // The report id of a line, or empty.
  static std::string IdOf(const std::string& line);

 private:
  void Take(const std::string& body);

  mutable std::mutex mutex_;
  std::size_t batches_ = 0;
  std::vector<std::string> received_;
  std::vector<std::string> kept_;
  std::set<std::string> ids_;
  std::size_t repeats_ = 0;
  std::atomic<bool> held_{false};
  LocalHttpServer server_;  // last: it stops before what its handler uses goes
};

}  // namespace testing_support
