/*
 * Keeps a queue in memory that mirrors the lines of a file, and posts its front to a collector.
 * Record appends to the file first and the queue second, then starts a batch if none is under way
 * or waiting for a retry. The answer either removes the batch from queue and file and sends the
 * next one, or sets a retry. New lines join only at the back, so a batch stays the first
 * batchLines_ entries until its answer, and the removals rely on that.
 */
#include "sdk/desktop/analytics/AnalyticsRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RandomId.h"
#include "engine/base/RegularFile.h"
#include "engine/io/Files.h"
#include "engine/io/JsonLibrary.h"
#include "engine/io/WebRequest.h"

namespace sdk {
namespace {

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The calendar format stops at whole seconds, so the milliseconds within the second are worked
  // out apart and added after it: 7 gives ".007Z".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char date[24];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
  char text[32];
  std::snprintf(text, sizeof text, "%s.%03dZ", date, static_cast<int>(millis));
  return text;
}

std::string Line(std::string_view service, std::string_view type, std::string_view name,
                 std::span<const AnalyticsParameter> parameters) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    // Visiting the variant stores the value under its own type, so a number stays a JSON number.
    // If a name comes twice, the later value replaces the earlier one.
    std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
  }
  nlohmann::ordered_json line = {
      {"report_id", engine::RandomHexId()}, {"time", UtcNow()}, {"service", service}, {"type", type}, {"name", name}};
  line["parameters"] = std::move(values);
  // Texts that are not UTF-8 are written with replacement characters instead of failing.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Writes `text` to the file; empty on success, otherwise what went wrong.
std::string WriteText(const std::filesystem::path& file, std::string_view text, engine::WriteMode mode) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return error.message();
  std::string failure;
  const int fd = engine::OpenRegularFileForWriting(file, mode, failure);
  if (fd < 0) return failure;
  if (!engine::WriteAllBytes(fd, text)) failure = std::strerror(errno);
  // The descriptor is closed even after a failed write, and the write's error is the one kept. A
  // close can report an error of its own, which also counts as a failure.
  if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  return failure;
}

// Through a temporary file, so a crash leaves the old lines or the new ones.
// Not flushed to the disk: a line sent twice after a power cut is not worth
// a frame spent waiting on the disk.
void ReplaceText(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  engine::ClearStaleTemporary(temp);
  std::string failure = WriteText(temp, text, engine::WriteMode::Replace);
  std::error_code error;
  if (failure.empty()) std::filesystem::rename(temp, file, error);
  if (!failure.empty() || error) {
    engine::LogError("Analytics: cannot rewrite " + file.string() + " (" + (error ? error.message() : failure) +
                     "); its sent lines go out again");
  }
}

std::string Lines(const std::deque<std::string>& lines, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text.append(lines[i]).push_back('\n');
  return text;
}

}  // namespace

// The initialisers depend on the order of the members in the class: file_ is built from service_,
// and StoredLines reads file_, so both must be declared before lines_.
AnalyticsRecorder::AnalyticsRecorder(engine::World& world, std::string service, const std::filesystem::path& dataFolder,
                                     std::string collectorUrl)
    : service_(std::move(service)),
      file_(dataFolder / FOLDER / (service_ + ".jsonl")),
      collectorUrl_(std::move(collectorUrl)),
      lines_(StoredLines()),
      calls_(world) {
  if (lines_.size() > MAX_UNSENT_LINES) DropOldest();
  SendBatch();
}

// The batch's callback holds a bare pointer to this recorder, so the request is aborted before the
// recorder goes.
AnalyticsRecorder::~AnalyticsRecorder() {
  if (batch_) batch_->Abort();
}

// Every recorder is marked finished before the first poll, because an answer handled while polling
// ends in SendBatch, which would otherwise start a new batch. The wait ends early once no recorder
// has a batch, and uses the steady clock so that a change of the system time cannot stretch it.
void AnalyticsRecorder::FinishPosting(std::span<AnalyticsRecorder* const> recorders, double seconds) {
  for (AnalyticsRecorder* recorder : recorders) recorder->finished_ = true;
  const auto posting = [&] {
    return std::any_of(recorders.begin(), recorders.end(),
                       [](const AnalyticsRecorder* recorder) { return recorder->batch_ != nullptr; });
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (posting() && std::chrono::steady_clock::now() < until) {
    engine::WebRequest::PollAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (const AnalyticsRecorder* recorder : recorders) {
    if (!recorder->batch_) continue;
    engine::LogWarning("Analytics: " + recorder->collectorUrl_ + " had not answered a batch of " +
                       std::to_string(recorder->batchLines_) + " reports when the game quit; they go out again");
  }
}

bool AnalyticsRecorder::PrepareFolder() const {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error) engine::LogError("Analytics: cannot make " + file_.parent_path().string() + ": " + error.message());
  return !error;
}

void AnalyticsRecorder::Record(std::string_view type, std::string_view name,
                               std::span<const AnalyticsParameter> parameters) {
  std::string line = Line(service_, type, name, parameters);
  // A line that did not reach the file stays out of the queue too; otherwise the two would differ,
  // and a later rewrite from the queue would bring back a report already logged as dropped.
  if (!Append(line)) return;
  lines_.push_back(std::move(line));
  if (lines_.size() > MAX_UNSENT_LINES) DropOldest();
  // While a retry is pending, new reports only queue up. Sending here would get round the growing
  // delay each time something is recorded.
  if (!batch_ && !calls_.IsPending(retry_)) SendBatch();
}

// A file that gives no text yields an empty queue, and blank lines are skipped, so no empty report
// is posted.
std::deque<std::string> AnalyticsRecorder::StoredLines() const {
  std::deque<std::string> stored;
  if (std::optional<std::string> text = engine::ReadWholeFile(file_)) {
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) stored.push_back(std::move(line));
    }
  }
  return stored;
}

// The lines of a batch under way stay: the collector may be taking them.
void AnalyticsRecorder::DropOldest() {
  // With 10,001 lines and a batch of 100 under way, 1,001 are dropped: indexes 100 to 1,100 go and
  // 9,000 lines stay. The range cannot run past the end, because at least as many lines are kept
  // as a batch can hold.
  const std::size_t dropped = lines_.size() - KEPT_AFTER_DROPPING;
  const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(batchLines_);
  lines_.erase(first, first + static_cast<std::ptrdiff_t>(dropped));
  ReplaceText(file_, Lines(lines_, lines_.size()));
  engine::LogWarning("Analytics: " + std::to_string(dropped) + " oldest reports dropped from " + file_.string() +
                     ", which keeps at most " + std::to_string(MAX_UNSENT_LINES));
}

bool AnalyticsRecorder::Append(const std::string& line) {
  if (std::string failure = WriteText(file_, line + '\n', engine::WriteMode::Append); !failure.empty()) {
    Drop("cannot write " + file_.string() + " (" + failure + ")");
    return false;
  }
  if (dropping_) engine::Log("Analytics: reports are kept in " + file_.string() + " again");
  // Cleared by the first append that works, so a later run of failures is logged anew.
  dropping_ = false;
  return true;
}

void AnalyticsRecorder::Drop(std::string_view reason) {
  if (!dropping_) engine::LogError("Analytics: " + std::string(reason) + "; reports are dropped");
  dropping_ = true;
}

// Returns without a batch when there is no collector, the run is ending or nothing is queued, so
// callers need not check these. The callers do see to it that no other batch is under way.
void AnalyticsRecorder::SendBatch() {
  if (collectorUrl_.empty() || finished_ || lines_.empty()) return;
  batchLines_ = std::min(lines_.size(), MAX_BATCH_LINES);
  batch_ = engine::WebRequest::Post(collectorUrl_, Lines(lines_, batchLines_), "application/x-ndjson");
  batch_->SetTimeout(POST_TIMEOUT_SECONDS);
  batch_->Send([this](engine::WebRequest& done) { OnBatchAnswered(done); });
}

void AnalyticsRecorder::OnBatchAnswered(const engine::WebRequest& request) {
  batch_.reset();
  // The count is taken and zeroed at once: with no batch under way, DropOldest may again start at
  // the very first line, even if this batch failed.
  const std::size_t sent = std::exchange(batchLines_, 0);
  const bool acknowledged = request.result() == engine::WebRequest::Result::Success && request.responseCode() >= 200 &&
                            request.responseCode() < 300;
  if (!acknowledged) {
    // Failures below 400 are not logged by the request itself.
    if (request.result() == engine::WebRequest::Result::Success) {
      engine::LogWarning("Analytics: " + collectorUrl_ + " answered " + std::to_string(request.responseCode()) +
                         " to a batch; it is sent again later");
    }
    // The current delay is used before it is doubled, so failures in a row wait 30, 60, 120, 240,
    // 480 and then 960 seconds each time.
    retry_ = calls_.CallAfter(retryDelay_, [this] { SendBatch(); });
    retryDelay_ = std::min(2 * retryDelay_, MAX_RETRY_SECONDS);
    return;
  }
  retryDelay_ = RETRY_SECONDS;
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(sent));
  ReplaceText(file_, Lines(lines_, lines_.size()));
  // Goes on with the rest at once: 250 queued lines leave as batches of 100, 100 and 50, and the
  // empty queue then ends the chain.
  SendBatch();
}

}  // namespace sdk
