#pragma once
// The debug log: free text, one line per call, to standard error, an optional
// file and any registered sinks (tests capture lines through a sink).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// On the terminal and in the file a message is one line of printable text:
// a byte that a terminal would act on (control bytes, line ends included, and
// C1 controls) or could not show (not UTF-8) is written as \xNN, so text from
// outside can neither steer the terminal nor forge a line. A longer message
// is cut there, with a note of how much was left out. Sinks get it whole.
constexpr std::size_t MAX_LOG_LINE_BYTES = 4096;
// A log file larger than this when it is opened is kept as "<name>.1"
// (replacing the older one) and a new file begins.
constexpr std::uintmax_t MAX_LOG_FILE_BYTES = 1024 * 1024;

using LogSink = std::function<void(LogLevel, std::string_view)>;

void WriteLog(LogLevel level, std::string_view message);
inline void Log(std::string_view message) { WriteLog(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { WriteLog(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { WriteLog(LogLevel::Error, message); }

// Returns an id for RemoveLogSink. Sinks are called on the caller's thread.
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

void SetLogToStderr(bool enabled);
// Standard error gets lines of this level and above (every line by default);
// the file and the sinks get every line whatever it is.
void SetStderrLevel(LogLevel lowest);
// Appends to the file from now on; false when it cannot be opened or is
// not a regular file.
bool OpenLogFile(const std::filesystem::path& path);
void CloseLogFile();
// Lines written from now until the next OpenLogFile are also kept, and that
// call writes them to the file first: a program that learns where its log
// goes only after some work loses none of that work's lines.
void KeepLogLinesForFile();

}  // namespace engine
