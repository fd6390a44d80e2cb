/*
 * Works out what holds of each length score on a level and lists what makes it unplayable or hard
 * to play. AnalyzeLevel() first checks the curve and stops there if it is unsound, since the times
 * divide by its speeds. It then derives the perfect window and the overflow time from the curve,
 * and separately runs EvaluateHold() frame by frame to group equal outcomes into windows. Problems
 * are collected as issues that name a table cell, and only those marked unplayable make Playable()
 * false.
 */
#include "game/content/LevelAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using enum LevelData::Column;

// The curve turns at a threshold only when the next one lies further than this.
constexpr float THRESHOLD_STEP = 0.001f;

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// The curve only makes sense with rising thresholds and positive speeds.
bool CheckCurve(const LevelData& level, std::vector<LevelIssue>& issues) {
  bool sound = true;
  float previous = 0;
  for (int i = 0; i < 4; ++i) {
    // Written as a negated comparison so that NaN fails too. The loop goes on after a fault, so
    // one run reports each bad cell.
    if (!(level.starSpeed[i] > 0)) {
      issues.push_back({COLUMN_SPEED + i, "starSpeed[" + std::to_string(i) + "] must be above 0", true});
      sound = false;
    }
    if (!(level.starPercent[i] - previous > THRESHOLD_STEP)) {
      issues.push_back({COLUMN_PERCENT + i,
                        "starPercent[" + std::to_string(i) + "] must lie more than 0.001 above the one before (or 0)",
                        true});
      sound = false;
    }
    previous = level.starPercent[i];
  }
  return sound;
}

}  // namespace

float TimeForPercent(const LevelData& level, float p) {
  float time = 0, previous = 0;
  for (int i = 0; i < 4; ++i) {
    if (p <= level.starPercent[i]) return time + (p - previous) / level.starSpeed[i];
    time += level.listT[i];
    previous = level.starPercent[i];
  }
  return time + (p - previous) / level.starSpeed[3];
}

int LevelAnalysis::FramesOf(HoldOutcome outcome) const {
  int frames = 0;
  for (const auto& window : windows) {
    if (window.outcome == outcome) frames += window.Frames();
  }
  return frames;
}

bool LevelAnalysis::Playable() const {
  return std::none_of(issues.begin(), issues.end(), [](const LevelIssue& issue) { return issue.unplayable; });
}

LevelAnalysis AnalyzeLevel(const LevelData& level) {
  LevelAnalysis analysis;
  analysis.stretchTimes = level.listT;
  analysis.perfectTime = level.GetPerfectDuration();
  analysis.exactPerfectTime = level.GetExactPerfectDuration();
  auto& issues = analysis.issues;
  if (!CheckCurve(level, issues)) return analysis;

  if (level.minPerfect <= level.starPercent[2]) {
    issues.push_back(
        {COLUMN_MIN_PERFECT, "minPerfect must lie above starPercent[2], or the perfect time is wrong", true});
  }
  if (level.maxPerfect < level.minPerfect) {
    issues.push_back({COLUMN_MAX_PERFECT, "maxPerfect lies below minPerfect", true});
  }
  analysis.perfectWindowStart = TimeForPercent(level, level.minPerfect);
  analysis.perfectWindowEnd = TimeForPercent(level, level.maxPerfect);
  // The later of two limits counts: with a window end of 4 s, maxPerfect 1.1 and an exact perfect
  // time of 4 s, this is max(4, 4.4) = 4.4 s.
  analysis.overflowTime = std::max(analysis.perfectWindowEnd, level.maxPerfect * analysis.exactPerfectTime);

  // Six frames at 60 fps are 0.1 s, so a window of 0.08 s, which is 4.8 frames, is reported.
  if (analysis.PerfectWindowFrames() < MIN_WINDOW_FRAMES) {
    issues.push_back({COLUMN_MAX_PERFECT,
                      "the perfect window is " + Fixed(analysis.PerfectWindowFrames(), 1) +
                          " frames wide at 60 fps, under " + std::to_string(MIN_WINDOW_FRAMES),
                      true});
  }
  if (level.ballMaxTime <= analysis.overflowTime) {
    issues.push_back({COLUMN_BALL_MAX_TIME,
                      "ballMaxTime " + Fixed(level.ballMaxTime, 2) + " s bursts before the overflow at " +
                          Fixed(analysis.overflowTime, 2) + " s",
                      true});
  }
  HoldResult perfect = EvaluateHold(level, analysis.exactPerfectTime);
  if (!(perfect.crown && perfect.star == 3)) {
    issues.push_back({COLUMN_PERCENT + 3,
                      "a perfect pour of " + Fixed(analysis.exactPerfectTime, 2) + " s scores " +
                          std::to_string(perfect.star) + " stars" + (perfect.crown ? " with" : " without") +
                          " a crown, not 3 stars and a crown",
                      true});
  }

  for (int frame = 1; frame <= MAX_ANALYSED_FRAMES; ++frame) {
    HoldOutcome outcome = EvaluateHold(level, static_cast<float>(frame) / ANALYSIS_FPS).outcome;
    // Equal neighbours extend the last window. An outcome that comes back later opens a new one,
    // which is why FramesOf() sums over the windows. The loop ends at the first burst, so a Burst
    // window is one frame long.
    if (!analysis.windows.empty() && analysis.windows.back().outcome == outcome) {
      analysis.windows.back().lastFrame = frame;
    } else {
      analysis.windows.push_back({outcome, frame, frame});
    }
    if (outcome == HoldOutcome::Burst) break;
  }
  if (analysis.windows.back().outcome != HoldOutcome::Burst) {
    issues.push_back({COLUMN_BALL_MAX_TIME,
                      "holds are analysed up to " + std::to_string(MAX_ANALYSED_FRAMES / ANALYSIS_FPS) + " s only",
                      false});
  }

  if (int frames = analysis.FramesOf(HoldOutcome::Crown); frames < MIN_WINDOW_FRAMES) {
    issues.push_back(
        {COLUMN_MAX_PERFECT,
         "holds for a crown span " + std::to_string(frames) + " frames, under " + std::to_string(MIN_WINDOW_FRAMES),
         true});
  }
  for (int star = 1; star <= 3; ++star) {
    // The cast needs the outcomes for one, two and three stars to follow NoStar directly in the
    // enum, in that order. Issues from this loop are remarks, which Playable() ignores.
    auto outcome = static_cast<HoldOutcome>(static_cast<int>(HoldOutcome::NoStar) + star);
    if (int frames = analysis.FramesOf(outcome); frames < MIN_WINDOW_FRAMES) {
      issues.push_back({COLUMN_PERCENT + star,
                        "holds for " + std::string(OutcomeName(outcome)) + " span " + std::to_string(frames) +
                            " frames, hard to aim for",
                        false});
    }
  }
  return analysis;
}
