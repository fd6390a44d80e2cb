#include "engine/base/Log.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/RegularFile.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, LogSink> sinks;
  int nextId = 1;
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Info;
  int file = -1;
  bool keepForFile = false;
  std::vector<std::string> keptLines;  // with their prefixes and line ends
};

void CloseFile(LogState& state) {
  if (state.file >= 0) ::close(state.file);
  state.file = -1;
}

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    case LogLevel::Info: break;
  }
  return "";
}

// A line cut to its first MAX_LOG_LINE_BYTES, ended on a whole UTF-8
// character, with how much was left out.
std::string BoundedLine(LogLevel level, std::string_view message) {
  std::string line = Prefix(level);
  if (message.size() <= MAX_LOG_LINE_BYTES) return line.append(message).append(1, '\n');
  std::size_t kept = MAX_LOG_LINE_BYTES;
  while (kept > 0 && (static_cast<unsigned char>(message[kept]) & 0xC0) == 0x80) --kept;
  return line.append(message.substr(0, kept))
      .append(" [" + std::to_string(message.size() - kept) + " more bytes not logged]\n");
}

// The previous run's log becomes the one backup once it passed the bound.
void RotateIfFull(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::is_regular_file(status)) return;
  if (std::filesystem::file_size(path, error) <= MAX_LOG_FILE_BYTES || error) return;
  std::filesystem::path previous = path;
  previous += ".1";
  std::filesystem::rename(path, previous, error);
}

}  // namespace

void WriteLog(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::map<int, LogSink> sinks;
  {
    std::lock_guard lock(state.mutex);
    const std::string line = BoundedLine(level, message);
    if (state.toStderr && level >= state.stderrLevel) std::fwrite(line.data(), 1, line.size(), stderr);
    if (state.file >= 0) {
      WriteAllBytes(state.file, line);
    } else if (state.keepForFile) {
      state.keptLines.push_back(line);
    }
    sinks = state.sinks;
  }
  // Outside the lock so a sink may log or remove itself.
  for (auto& [id, sink] : sinks) sink(level, message);
}

int AddLogSink(LogSink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveLogSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.erase(id);
}

void SetLogToStderr(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.toStderr = enabled;
}

void SetStderrLevel(LogLevel lowest) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrLevel = lowest;
}

bool OpenLogFile(const std::filesystem::path& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  CloseFile(state);
  RotateIfFull(path);
  std::string failure;
  state.file = OpenRegularFileForWriting(path, WriteMode::Append, failure);
  if (state.file >= 0) {
    for (const std::string& line : state.keptLines) WriteAllBytes(state.file, line);
  }
  state.keepForFile = false;
  state.keptLines.clear();
  return state.file >= 0;
}

void CloseLogFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  CloseFile(state);
}

void KeepLogLinesForFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.keepForFile = true;
}

}  // namespace engine
