#pragma once
// Shows a message as a desktop notification through "notify-send", when the
// PATH has one and there is a display (X11 or Wayland) to show it on. The
// program is started with an argument vector, never through a shell, so
// titles and texts reach it as they are.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace sdk {

class DesktopNotifier {
 public:
  DesktopNotifier() = default;
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // False when the desktop offers no notifications or the program could not
  // be started.
  bool Show(std::string_view title, std::string_view text, bool lowUrgency);

 private:
  static std::optional<std::filesystem::path> FindProgram();
  void ReapFinished();

  std::vector<pid_t> running_;
};

}  // namespace sdk
