#pragma once
// The audio libraries' own messages. OpenAL Soft and ALSA write to standard
// error by default: a machine without a sound card gets a screenful at every
// start. Routed, OpenAL Soft writes its log to a file of its own (it
// truncates the file it is given, so it cannot share the debug log) and ALSA's
// lines go to the debug log at Info level.
#include <filesystem>

namespace engine {

class AudioLibraryLog {
 public:
  // Call before the first sound plays. Settings the user made in the
  // environment (ALSOFT_LOGFILE) are left as they are.
  static void RouteAwayFromTerminal(const std::filesystem::path& openAlLogFile);
};

}  // namespace engine
