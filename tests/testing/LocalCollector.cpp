/*
 * Records the report lines posted to /collect and lets a test thread read them or wait for them.
 * The HTTP handler stores a body through Take before it looks at the hold, so a held batch already
 * shows in the counts. One mutex guards the counters, the lists and the id set, and readers get
 * copies taken under it.
 */
#include "LocalCollector.h"

#include <regex>
#include <sstream>
#include <thread>

namespace testing_support {

LocalCollector::LocalCollector()
    : server_([this](httplib::Server& http) {
        http.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
          Take(req.body);
          while (held_ && !server_.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          res.status = 204;
        });
      }) {}

void LocalCollector::Take(const std::string& body) {
  // Held for the whole body, so a caller that sees the new batch count also finds all of that
  // batch's lines.
  std::lock_guard lock(mutex_);
  ++batches_;
  std::istringstream lines(body);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    received_.push_back(line);
    const std::string id = IdOf(line);
    // Without an id a collector cannot tell a repeat from a new report.
    if (!id.empty() && !ids_.insert(id).second) {
      // Lines with ids a, b, a leave three received, two kept and one repeat.
      ++repeats_;
      continue;
    }
    kept_.push_back(line);
  }
}

std::string LocalCollector::IdOf(const std::string& line) {
  // Matches only without a space after the colon; an empty id does not match, so such a line is
  // kept each time.
  static const std::regex id(R"re("report_id":"([^"]+)")re");
  std::smatch found;
  return std::regex_search(line, found, id) ? found[1].str() : std::string();
}

std::size_t LocalCollector::batches() const {
  std::lock_guard lock(mutex_);
  return batches_;
}

std::vector<std::string> LocalCollector::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<std::string> LocalCollector::Kept() const {
  std::lock_guard lock(mutex_);
  return kept_;
}

std::size_t LocalCollector::repeats() const {
  std::lock_guard lock(mutex_);
  return repeats_;
}

bool LocalCollector::WaitForBatches(std::size_t count, std::chrono::seconds limit) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (batches() < count) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
