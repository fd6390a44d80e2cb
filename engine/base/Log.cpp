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

// The length of the printable UTF-8 character `text` starts with, or 0 for
// a byte a terminal would act on (a control byte, a line end, a C1 control)
// or could not show (one that does not start a whole UTF-8 character).
std::size_t PrintableLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if ((lead >= 0x20 && lead < 0x7f) || lead == '\t') return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the second byte's range
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    if (lead == 0xc2) low = 0xa0;  // below are the C1 controls
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // overlong
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;   // overlong
    if (lead == 0xf4) high = 0x8f;  // beyond Unicode
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
  }
  return length;
}

// The message as one printable line of at most MAX_LOG_LINE_BYTES (escapes
// counted), ended on a whole character, with how much was left out.
std::string BoundedLine(LogLevel level, std::string_view message) {
  std::string line = Prefix(level);
  const std::size_t limit = line.size() + MAX_LOG_LINE_BYTES;
  std::size_t used = 0;
  while (used < message.size()) {
    const std::size_t length = PrintableLength(message.substr(used));
    if (line.size() + (length ? length : 4) > limit) break;
    if (length) {
      line.append(message.substr(used, length));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(message[used]));
      line.append(escaped);
    }
    used += length ? length : 1;
  }
  if (used < message.size()) line.append(" [" + std::to_string(message.size() - used) + " more bytes not logged]");
  return line.append(1, '\n');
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
