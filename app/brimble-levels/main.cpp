// brimble-levels: checks and analyses the level tables of an assets folder.
//   check  --assets DIR   every content fault and unplayable level, and every level
//                         whose liquid on the real stage strays from its score; exit 1 on any
//   report --assets DIR   each level's stretch times, perfect times and hold windows
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "StageFillCheck.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/ResourceLayout.h"
#include "game/GameSetup.h"
#include "game/content/LevelAnalysis.h"
#include "game/content/LevelCheck.h"

namespace {

// Adding 0.5 before the cast, which cuts toward zero, rounds a time of zero or more to its nearest
// frame: at 60 frames a second 1.26 s is 75.6 frames and comes out as 76.
int Frames(float seconds) { return static_cast<int>(seconds * ANALYSIS_FPS + 0.5f); }

// Printing has no effect on the outcome: whether errors fail the run is decided by result.Passed()
// at the end of main.
void PrintFaults(const LevelTablesCheck& check) {
  for (const auto& error : check.errors) std::printf("error: %s\n", error.ToString().c_str());
  for (const auto& remark : check.remarks) std::printf("note: %s\n", remark.ToString().c_str());
}

void PrintWindows(const LevelAnalysis& analysis) {
  for (const auto& window : analysis.windows) {
    std::string name(OutcomeName(window.outcome));
    // A burst window is shown as open towards longer holds, so it gets its start alone; other
    // outcomes get both ends and a frame count.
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
  // The window's width keeps a decimal, so one of 0.4 frames does not look like none. The burst
  // time comes from the level's own data, the other times from the analysis.
  std::printf("    perfect window %.2f - %.2f s (%.1f frames), overflow after %.2f s, burst after %.2f s\n",
              a.perfectWindowStart, a.perfectWindowEnd, a.PerfectWindowFrames(), a.overflowTime,
              level.data.ballMaxTime);
  PrintWindows(a);
  for (const auto& issue : a.issues) {
    std::printf("    %s %s\n", issue.unplayable ? "TOO NARROW / BROKEN:" : "remark:", issue.message.c_str());
  }
}

// "K/N", K from 1.
std::optional<PourSlice> ParseSlice(const std::string& text) {
  int k = 0, n = 0;
  char slash = 0, rest = 0;
  // Exactly three conversions must succeed: K, the separator and N. "2/4" gives 3, "2/" gives 2,
  // and "2/4x" gives 4 because the last %c catches any character left over. N of at least 1 also
  // keeps MeasureStageFills from dividing by zero.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &k, &slash, &n, &rest) != 3 || slash != '/' || n < 1 || k < 1 || k > n) {
    return std::nullopt;
  }
  // K counts from 1 but PourSlice::part from 0: "2/4" becomes {1, 4}, which pours the levels at
  // running index 1, 5, 9 and so on across all masters.
  return PourSlice{k - 1, n};
}

// The pictures the build generates belong to the shipped levels.
std::vector<std::filesystem::path> ResourceRoots(const std::filesystem::path& assets) {
  // The layout is looked up from the executable's folder, not from the assets folder, which is
  // passed on as the caller's choice of root.
  const auto layout = engine::ResourceLayout::Find(engine::Application::ExecutableFolder(), GAME_PACKAGE);
  return engine::ResourceLayout::Roots(layout, std::vector<std::filesystem::path>{assets});
}

// Plays every level's perfect pour on the real stage; true when each stays
// within the bound.
bool CheckVisibleFill(const std::vector<std::filesystem::path>& roots, const LevelTablesCheck& tables,
                      PourSlice slice) {
  // Progress goes to stderr, apart from the results on stdout. It appears at every 40th level and
  // at the last: 100 levels give lines at 40, 80 and 100.
  std::vector<StageFillLevel> levels = MeasureStageFills(roots, tables.masters, slice, [](int done, int total) {
    if (done % 40 == 0 || done == total) std::fprintf(stderr, "visible fill: %d of %d levels poured\n", done, total);
  });
  const StageFillLevel* worst = nullptr;
  int failed = 0;
  for (const StageFillLevel& level : levels) {
    // A level fails either because no fill was ever measured or because its gap is over the bound:
    // 0.07 fails against 0.05, while exactly the bound passes.
    if (!level.Passed()) {
      ++failed;
      if (!level.measured) {
        std::printf("error: %s level %d \"%s\": the stage showed no fill\n", level.table.c_str(), level.level,
                    level.name.c_str());
      } else {
        std::printf("error: %s level %d \"%s\": the liquid shows %.0f %% of the shape where the score counts %.0f %%\n",
                    level.table.c_str(), level.level, level.name.c_str(), level.visibleAtWorst * 100,
                    level.scoredAtWorst * 100);
      }
    }
    // Passing levels compete for the worst gap too, so the summary has a figure when nothing
    // failed. Unmeasured ones are left out, as their gap is just the initial 0. The pointer stays
    // valid because the vector no longer changes.
    if (level.measured && (!worst || level.worstGap > worst->worstGap)) worst = &level;
  }
  if (worst) {
    std::printf(
        "visible fill: %zu levels poured, worst gap %.1f %% of the shape (%s level %d \"%s\"), bound %.0f %%: "
        "%d over\n",
        levels.size(), worst->worstGap * 100, worst->table.c_str(), worst->level, worst->name.c_str(),
        VISIBLE_FILL_BOUND * 100, failed);
  } else {
    std::printf("error: visible fill: the real stage could not be set up from %zu resource roots\n", roots.size());
  }
  // A stage that does not get ready yields an empty list, which leaves failed at 0; requiring a
  // worst level keeps that from counting as a pass.
  return worst && failed == 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks and analyses the level tables"};
  app.require_subcommand(1);
  // Both subcommands write to this one variable, which works because exactly one of them can be
  // given. The default is relative to the working directory.
  std::filesystem::path assets = "assets";
  auto* check = app.add_subcommand("check", "list every content fault and unplayable level; exit 1 on any");
  check->add_option("--assets", assets, "the assets folder")->check(CLI::ExistingDirectory);
  // The default is the whole set. The option's check runs the same ParseSlice, so the result can
  // be dereferenced further down without another test.
  std::string part = "1/1";
  check->add_option("--part", part, "pour only part K of N of the levels (K from 1), for runs side by side")
      ->check(
          [](const std::string& text) { return ParseSlice(text) ? std::string() : "expected K/N with 1 <= K <= N"; });
  auto* report = app.add_subcommand("report", "print each level's times and hold windows at 60 fps");
  report->add_option("--assets", assets, "the assets folder")->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  const std::vector<std::filesystem::path> roots = ResourceRoots(assets);
  // CheckLevelTables takes no folder, so the resource roots have to be in place before it is
  // called.
  engine::Resources::SetRoots(roots);
  LevelTablesCheck result = CheckLevelTables();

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
  std::printf("%d level tables, %zu master tables, %zu levels analysed: %zu errors, %zu notes\n", result.categoryCount,
              result.masters.size(), levels, result.errors.size(), result.remarks.size());
  // A report ends here with 0 even when faults were printed; only check pours the levels and turns
  // faults into an exit code.
  if (!*check) return 0;
  // The pours run before the table result is looked at, so a table error does not hide the visible
  // fill errors.
  const bool stagePassed = CheckVisibleFill(roots, result, *ParseSlice(part));
  return result.Passed() && stagePassed ? 0 : 1;
}
