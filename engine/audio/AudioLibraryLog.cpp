#include "engine/audio/AudioLibraryLog.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

namespace engine {
namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void AlsaToDebugLog(const char* file, int line, const char* function, int error, const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  std::string message = std::string("ALSA: ") + (file ? file : "?") + ":" + std::to_string(line) + " (" +
                        (function ? function : "?") + ") " + text;
  if (error) message += std::string(": ") + std::strerror(error < 0 ? -error : error);
  Log(message);
}

// OpenAL Soft loads ALSA itself when it looks for a device; loading it first
// (and keeping it loaded) lets the handler be in place by then. Without ALSA
// there is nothing to route.
void RouteAlsa() {
#ifdef __EMSCRIPTEN__
  return;  // the browser's audio is Web Audio, and dlopen would abort the start
#endif
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(AlsaToDebugLog);
}

// OpenAL Soft opens its log with a blocking open() that a FIFO would hold
// for good, so it gets the file only when a regular file can be written
// there; otherwise its lines are given up.
std::string OpenAlLogTarget(const std::filesystem::path& file) {
  std::string failure;
  const int fd = OpenRegularFileForWriting(file, WriteMode::Replace, failure);
  if (fd >= 0) {
    ::close(fd);
    return file.string();
  }
  LogWarning("OpenAL Soft's messages are given up: " + file.string() + ": " + failure);
  return "/dev/null";
}

}  // namespace

void AudioLibraryLog::RouteAwayFromTerminal(const std::filesystem::path& openAlLogFile) {
  // OpenAL Soft reads its log settings when it is first used, not when it
  // loads. A setting the user made stays.
  if (!std::getenv("ALSOFT_LOGFILE")) setenv("ALSOFT_LOGFILE", OpenAlLogTarget(openAlLogFile).c_str(), 1);
  RouteAlsa();
}

}  // namespace engine
