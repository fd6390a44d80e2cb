/*
 * Sends each log line to standard error, to an open file or the kept lines, and to the sinks. All
 * settings live in one LogState behind one mutex, which each function here takes before touching
 * it. WriteLog does its own output under that lock, so lines from several threads do not mix, and
 * calls the sinks after releasing it.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, LogSink> sinks;
  int nextId = 1;
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Info;
  std::ofstream file;
  bool keepForFile = false;
  std::vector<std::string> keptLines;  // with their prefixes
};

// Built on first use, so logging already works during the start-up of other static objects.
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
  // A copy, so the loop below is unaffected when the table changes; a sink removed meanwhile may
  // still get this line.
  std::map<int, LogSink> sinks;
  {
    std::lock_guard lock(state.mutex);
    if (state.toStderr && level >= state.stderrLevel) {
      // The view need not end in a zero byte, so its length is passed along.
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    if (state.file.is_open()) {
      state.file << Prefix(level) << message << '\n';
      // Flushed for each line, so a crash afterwards does not lose it.
      state.file.flush();
    } else if (state.keepForFile) {
      state.keptLines.push_back(Prefix(level) + std::string(message));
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
  state.file.close();
  // Opens for appending; a successful open also clears the error flag that closing an unopened
  // stream sets.
  state.file.open(path, std::ios::app);
  if (state.file.is_open()) {
    for (const std::string& line : state.keptLines) state.file << line << '\n';
    state.file.flush();
  }
  // Keeping ends here whether or not the file opened, and the kept lines are dropped either way.
  state.keepForFile = false;
  state.keptLines.clear();
  return state.file.is_open();
}

void CloseLogFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.file.close();
}

void KeepLogLinesForFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.keepForFile = true;
}

}  // namespace engine
