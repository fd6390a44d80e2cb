/*
 * Starts the built game as a child process and collects its exit code and output. The constructor
 * spawns it with standard output and error sent to files under streams_; Wait polls for its end,
 * kills it past the limit and reads those files back. The methods share the process id, where -1
 * means there is no child to signal or reap, as after a failed spawn or a finished Wait.
 */
#include "GameRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <optional>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

// The child's wait status once it ends, or nothing when it outlives `limit`.
std::optional<int> WaitForChild(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs. Asking before the deadline check lets
    // even a zero limit report a child that has already ended.
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return status;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                         const Environment& environment) {
  const std::string out = (streams_ / "out.txt").string(), err = (streams_ / "err.txt").string();
  std::vector<std::string> args{BRIMBLE_GAME};
  args.insert(args.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of args, so args must not change or go before the spawn.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    std::string entry = *variable;
    bool replaced = false;
    // The "=" keeps the match to whole names: an override of HOME drops "HOME=/root" but leaves
    // "HOMEPAGE=x".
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
  if (posix_spawn(&pid_, BRIMBLE_GAME, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void GameProcess::Signal(int signal) const {
  if (pid_ >= 0) ::kill(pid_, signal);
}

GameRun GameProcess::Wait(std::chrono::seconds limit) {
  GameRun run;
  if (pid_ >= 0) {
    const std::optional<int> status = WaitForChild(pid_, limit);
    // A child ended by a signal has no exit code, so exitCode stays -1 with stoppedByWatchdog
    // false.
    if (status && WIFEXITED(*status)) run.exitCode = WEXITSTATUS(*status);
    if (!status) {
      run.stoppedByWatchdog = true;
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    // The child is reaped on both paths and the system may reuse its id, so the destructor must
    // not kill it.
    pid_ = -1;
  }
  run.out = ReadFile(streams_ / "out.txt");
  run.err = ReadFile(streams_ / "err.txt");
  return run;
}

GameRun RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                const Environment& environment, std::chrono::seconds limit) {
  return GameProcess(arguments, folder, environment).Wait(limit);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line end adds no empty line, but inner ones count: "a\n\nb\n" gives "a", "" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support
