#pragma once
// One analytics service's reports as JSON lines, appended to
// "analytics/<service>.jsonl" in the data folder, one line a report:
//   {"report_id":"3f0c…","time":"2024-05-06T12:00:00.123Z","service":"analytics",
//    "type":"event","name":"level_start","parameters":{"level_id":"13"}}
// The report id (32 random hexadecimal digits) is written with the line, so a
// report sent again carries the id it was first sent with and a collector can
// drop the repeat.
//
// With a collector address the file is also the outbox. Lines go to the
// collector in batches (POST, one line each, "application/x-ndjson"), one
// batch at a time, and leave the file only once the collector has answered
// with a 2xx status. A failed batch is tried again RETRY_SECONDS later on the
// engine's clock, twice as late after each failure in a row up to
// MAX_RETRY_SECONDS; lines still unsent at exit go out in the next run.
//
// Either way the file keeps only the newest reports: once it holds more than
// MAX_UNSENT_LINES (when the recorder starts, or as reports are added), the
// oldest that are not in a batch under way are dropped down to
// KEPT_AFTER_DROPPING, with one log line saying how many.
//
// A report that cannot be written is dropped: one log line when dropping
// starts and one when writing works again, never a crash. Main thread only.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/DelayedCalls.h"
#include "sdk/clients/analytics/AnalyticsParameter.h"

namespace engine {
class WebRequest;
}

namespace sdk {

class AnalyticsRecorder {
 public:
  static constexpr const char* FOLDER = "analytics";
  static constexpr std::size_t MAX_BATCH_LINES = 100;
  static constexpr std::size_t MAX_UNSENT_LINES = 10'000;
  // A tenth below the bound, so the file is not rewritten at every report.
  static constexpr std::size_t KEPT_AFTER_DROPPING = MAX_UNSENT_LINES - MAX_UNSENT_LINES / 10;
  static constexpr double RETRY_SECONDS = 30;
  static constexpr double MAX_RETRY_SECONDS = 960;
  static constexpr float POST_TIMEOUT_SECONDS = 20;
  static constexpr double QUIT_WAIT_SECONDS = 1.5;
  static_assert(KEPT_AFTER_DROPPING >= MAX_BATCH_LINES, "a batch under way is never dropped");

  // The end of a run: no batch is sent from now on, and the batches under way
  // get up to `seconds` of real time for their answers, so lines a collector
  // takes as the game quits leave the file instead of going out again at the
  // next start.
  static void FinishPosting(std::span<AnalyticsRecorder* const> recorders, double seconds = QUIT_WAIT_SECONDS);

  // An empty collector address keeps every line in the file.
  AnalyticsRecorder(engine::World& world, std::string service, const std::filesystem::path& dataFolder,
                    std::string collectorUrl);
  ~AnalyticsRecorder();
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  // `type` says what is reported ("event", "user_property", ...).
  void Record(std::string_view type, std::string_view name, std::span<const AnalyticsParameter> parameters);

  // Makes the folder of the file; false (logged) when it cannot be made.
  bool PrepareFolder() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::deque<std::string> StoredLines() const;
  void DropOldest();
  bool Append(const std::string& line);
  void Drop(std::string_view reason);
  void SendBatch();
  void OnBatchAnswered(const engine::WebRequest& request);

  std::string service_;
  std::filesystem::path file_;
  std::string collectorUrl_;
  std::deque<std::string> lines_;  // the file's
  std::shared_ptr<engine::WebRequest> batch_;
  std::size_t batchLines_ = 0;  // the first lines, while a batch is under way
  bool finished_ = false;
  bool dropping_ = false;
  engine::DelayedCalls calls_;
  engine::DelayedCalls::CallId retry_ = 0;
  double retryDelay_ = RETRY_SECONDS;
};

}  // namespace sdk
