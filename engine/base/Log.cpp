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

}  // namespace

void WriteLog(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::map<int, LogSink> sinks;
  {
    std::lock_guard lock(state.mutex);
    const std::string line = Prefix(level) + std::string(message) + '\n';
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
