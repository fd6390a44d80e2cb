/*
 * Shows a message by starting a notification program found on the PATH, without waiting for it to
 * finish. Show checks for a display, finds the program, spawns it and keeps the child's process id
 * in running_. Later calls to Show, and the destructor, go through ReapFinished to collect the
 * children that have ended.
 */
#include "sdk/desktop/notifications/DesktopNotifier.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

// Handed to the child so that it sees the same display variables as the game.
extern char** environ;

namespace sdk {
namespace {

constexpr const char* PROGRAM = "notify-send";

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    // A variable that is set but empty counts as no display.
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

DesktopNotifier::~DesktopNotifier() { ReapFinished(); }

std::optional<std::filesystem::path> DesktopNotifier::FindProgram() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    // For "/usr/bin:/bin" this gives "/usr/bin", then "/bin"; at the last folder colon is npos and
    // substr takes the rest.
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    // An empty entry would mean the working folder, which is not searched.
    if (folder.empty() || folder.front() != '/') continue;
    std::filesystem::path candidate = std::filesystem::path(folder) / PROGRAM;
    std::error_code error;
    // The error_code overload makes a folder that cannot be examined a miss instead of an
    // exception. The file type is checked too because folders can also carry the execute
    // permission.
    if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

bool DesktopNotifier::Show(std::string_view title, std::string_view text, bool lowUrgency) {
  ReapFinished();
  if (!HasDisplay()) return false;
  std::optional<std::filesystem::path> program = FindProgram();
  if (!program) return false;
  std::string appName = "--app-name=" + engine::Application::ProductName();
  std::string urgency = lowUrgency ? "--urgency=low" : "--urgency=normal";
  // Copies are needed because a string_view need not end in a null character, and argv takes
  // pointers to writable text. They must live until posix_spawn returns.
  std::string titleArg(title), textArg(text);
  // "--" ends the options, so a title that starts with "-" stays a title.
  char* argv[] = {const_cast<char*>(PROGRAM),
                  appName.data(),
                  urgency.data(),
                  const_cast<char*>("--"),
                  titleArg.data(),
                  textArg.data(),
                  nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Its messages stay out of the game's terminal.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error = posix_spawn(&child, program->c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    engine::LogWarning("Notifications: cannot start " + program->string() + ": " + std::strerror(error));
    return false;
  }
  running_.push_back(child);
  // True means the program was started; its exit status is not looked at.
  return true;
}

void DesktopNotifier::ReapFinished() {
  // With WNOHANG, waitpid returns 0 for a child still running, which stays listed. Its id means it
  // ended and is now collected, and -1 means there is nothing to wait for; both leave the list.
  // Uncollected children would remain as zombies.
  std::erase_if(running_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace sdk
