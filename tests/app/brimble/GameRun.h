#pragma once
// The built game started as a player starts it: its own process, a working
// folder of the test's choosing, standard output and error kept apart.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "testing/TestSupport.h"

namespace testing_support {

struct GameRun {
  int exitCode = -1;  // -1: it did not end by itself
  bool stoppedByWatchdog = false;
  std::string out;
  std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// The game started in its own process with `arguments` in `folder`, with
// the test's environment plus `environment`; one that is still running when
// the object goes is killed.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
              const Environment& environment = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // SIGTERM quits the game as closing its window does; SIGKILL ends it on the spot.
  void Signal(int signal) const;
  // Waits for the game to end; a game still running after `limit` is killed.
  GameRun Wait(std::chrono::seconds limit = std::chrono::seconds(300));

 private:
  TempDir streams_;
  pid_t pid_ = -1;
};

// Runs the game in `folder` with `arguments`, the test's environment plus
// `environment`, and waits for it to end; a game still running after
// `limit` is killed, so a game that hangs fails its test, not the suite.
GameRun RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                const Environment& environment = {}, std::chrono::seconds limit = std::chrono::seconds(300));

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace testing_support
