#pragma once
// What holds of the pump give on a level, by the pour's rules once the
// tutorial is over (PourRules), frame by frame.
//
// Used by the level checker, and by anyone who wants a level's hold windows.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/LevelData.h"
#include "game/content/PourRules.h"

constexpr int ANALYSIS_FPS = 60;
// Narrower than this, a window cannot be hit on purpose.
constexpr int MIN_WINDOW_FRAMES = 6;
// Holds are analysed up to this many frames.
constexpr int MAX_ANALYSED_FRAMES = 60 * ANALYSIS_FPS;

// The pour time at which the curve reaches fill `p` (p >= 0, a sound curve).
float TimeForPercent(const LevelData& level, float p);

// A run of consecutive frame-counted holds with the same outcome.
struct HoldWindow {
  HoldOutcome outcome;
  int firstFrame;
  int lastFrame;
  int Frames() const { return lastFrame - firstFrame + 1; }
  float FirstSeconds() const { return static_cast<float>(firstFrame) / ANALYSIS_FPS; }
  float LastSeconds() const { return static_cast<float>(lastFrame) / ANALYSIS_FPS; }
};

struct LevelIssue {
  int column;  // the cell to look at, as in the master table layout
  std::string message;
  bool unplayable;  // false: a remark, the level can still be played
};

struct LevelAnalysis {
  std::array<float, 4> stretchTimes{};
  float perfectTime = 0;       // minPerfetTime
  float exactPerfectTime = 0;  // GetExactPerfectDuration()
  // Pour times between which the curve lies inside [minPerfect, maxPerfect].
  float perfectWindowStart = 0;
  float perfectWindowEnd = 0;
  // Holds longer than this overflow (when they do not burst first).
  float overflowTime = 0;
  // Holds of 1, 2, 3 ... frames at ANALYSIS_FPS, up to the first burst.
  std::vector<HoldWindow> windows;
  std::vector<LevelIssue> issues;

  float PerfectWindowFrames() const { return (perfectWindowEnd - perfectWindowStart) * ANALYSIS_FPS; }
  // Frames of all holds with that outcome.
  int FramesOf(HoldOutcome outcome) const;
  bool Playable() const;
};

LevelAnalysis AnalyzeLevel(const LevelData& level);
