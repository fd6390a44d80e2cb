// brimble-levels: checks and analyses the level tables of an assets folder.
//   check  --assets DIR   every content fault and unplayable level; exit 1 on any
//   report --assets DIR   each level's stretch times, perfect times and hold windows
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/Resources.h"
#include "game/content/LevelAnalysis.h"
#include "game/content/LevelCheck.h"

namespace {

// Rounds to the nearest frame by adding a half before the cast cuts off the fraction: at 60 frames
// a second, 0.51 s is 30.6 frames and gives 31. This holds for times from zero up, as the cast
// cuts toward zero.
int Frames(float seconds) { return static_cast<int>(seconds * ANALYSIS_FPS + 0.5f); }

void PrintFaults(const LevelTablesCheck& check) {
  for (const auto& error : check.errors) std::printf("error: %s\n", error.ToString().c_str());
  for (const auto& remark : check.remarks) std::printf("note: %s\n", remark.ToString().c_str());
}

// A burst window is printed with its start alone, every other outcome with both ends and its
// length in frames. The name is copied into a std::string because printf needs terminated text.
void PrintWindows(const LevelAnalysis& analysis) {
  for (const auto& window : analysis.windows) {
    std::string name(OutcomeName(window.outcome));
    if (window.outcome == HoldOutcome::Burst) {
      std::printf("    %-9s from %6.2f s        (from frame %d)\n", name.c_str(), window.FirstSeconds(),
                  window.firstFrame);
    } else {
      std::printf("    %-9s %6.2f - %6.2f s  (frames %4d - %4d, %4d frames)\n", name.c_str(), window.FirstSeconds(),
                  window.LastSeconds(), window.firstFrame, window.lastFrame, window.Frames());
    }
  }
}

void PrintLevel(const CheckedLevel& level) {
  const LevelAnalysis& a = level.analysis;
  std::printf("  level %d \"%s\" (line %d)%s\n", level.position, level.data.name.c_str(), level.line,
              a.Playable() ? "" : "  ** UNPLAYABLE **");
  std::printf("    stretches  T0 %.2f s  T1 %.2f s  T2 %.2f s  T3 %.2f s\n", a.stretchTimes[0], a.stretchTimes[1],
              a.stretchTimes[2], a.stretchTimes[3]);
  std::printf("    minPerfetTime %.2f s (%d frames), exact perfect duration %.2f s (%d frames)\n", a.perfectTime,
              Frames(a.perfectTime), a.exactPerfectTime, Frames(a.exactPerfectTime));
  // The window's length keeps a decimal here, while the perfect times above are rounded to whole
  // frames. The burst time is the level's own ballMaxTime, not a result of the analysis.
  std::printf("    perfect window %.2f - %.2f s (%.1f frames), overflow after %.2f s, burst after %.2f s\n",
              a.perfectWindowStart, a.perfectWindowEnd, a.PerfectWindowFrames(), a.overflowTime,
              level.data.ballMaxTime);
  PrintWindows(a);
  for (const auto& issue : a.issues) {
    std::printf("    %s %s\n", issue.unplayable ? "TOO NARROW / BROKEN:" : "remark:", issue.message.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks and analyses the level tables"};
  app.require_subcommand(1);
  std::filesystem::path assets = "assets";
  auto* check = app.add_subcommand("check", "list every content fault and unplayable level; exit 1 on any");
  // Both subcommands bind the same variable, which works because exactly one of them can be given.
  // The validator sees only a folder that was typed, so the default "assets" is not tested for
  // existence.
  check->add_option("--assets", assets, "the assets folder")->check(CLI::ExistingDirectory);
  auto* report = app.add_subcommand("report", "print each level's times and hold windows at 60 fps");
  report->add_option("--assets", assets, "the assets folder")->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  // The roots come before the check so that it looks in the chosen folder.
  engine::Resources::SetRoots({assets});
  LevelTablesCheck result = CheckLevelTables();

  // A subcommand converts to true when it was on the command line. The report adds the levels in
  // front; the faults and the totals below are printed for both commands.
  if (*report) {
    for (const auto& master : result.masters) {
      std::printf("%s: %zu levels\n", master.source.c_str(), master.levels.size());
      for (const auto& level : master.levels) PrintLevel(level);
      std::printf("\n");
    }
  }
  PrintFaults(result);
  std::size_t levels = 0;
  for (const auto& master : result.masters) levels += master.levels.size();
  std::printf("%d level tables, %zu master tables, %zu levels analysed: %zu errors, %zu notes\n",
              result.categoryCount, result.masters.size(), levels, result.errors.size(), result.remarks.size());
  // Only check turns a failed result into exit code 1; report ends with 0 even when it has printed
  // errors.
  return *check && !result.Passed() ? 1 : 0;
}
