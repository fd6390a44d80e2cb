#include "GameRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <optional>
#include <sstream>
#include <thread>

#include "testing/TestSupport.h"

extern char** environ;

namespace testing_support {
namespace {

// The child's wait status once it ends, or nothing when it outlives `limit`.
std::optional<int> WaitForChild(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return status;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

GameRun RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                const Environment& environment, std::chrono::seconds limit) {
  TempDir streams;
  const std::string out = (streams / "out.txt").string(), err = (streams / "err.txt").string();
  std::vector<std::string> args{BRIMBLE_GAME};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    std::string entry = *variable;
    bool replaced = false;
    for (const auto& [name, value] : environment) replaced = replaced || entry.starts_with(name + "=");
    if (!replaced) variables.push_back(std::move(entry));
  }
  for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  GameRun run;
  if (posix_spawn(&pid, BRIMBLE_GAME, &actions, nullptr, argv.data(), envp.data()) == 0) {
    const std::optional<int> status = WaitForChild(pid, limit);
    if (status && WIFEXITED(*status)) run.exitCode = WEXITSTATUS(*status);
    if (!status) {
      run.stoppedByWatchdog = true;
      ::kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support
