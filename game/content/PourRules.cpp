/*
 * Holds the single steps of scoring a pour and, in EvaluateHold, runs them in order: burst, snap,
 * fill, overflow, rounding, score. Times are compared before the fill is known, and overflow is
 * judged on the fill before rounding. The steps keep no state; Score reports through its reference
 * arguments.
 */
#include "game/content/PourRules.h"

#include <algorithm>

#include "game/helpers/Numbers.h"

namespace PourRules {

bool Bursts(float countedHold, float ballMaxTime) { return countedHold > ballMaxTime; }

namespace {

constexpr float SAME_HOLD_SECONDS = 1e-4f;

}  // namespace

bool ReachesPerfectPile(const LevelData& level, float countedHold) {
  return countedHold >= level.minPerfetTime - SAME_HOLD_SECONDS;
}

float LimitForTutorial(const LevelData& level, float countedHold, bool tutorial) {
  return tutorial ? std::min(countedHold, level.GetExactPerfectDuration()) : countedHold;
}

float SnapToPerfect(const LevelData& level, float pour) {
  float exact = level.GetExactPerfectDuration();
  // The window is applied to times here: with an exact duration of 2 seconds and a window of 0.99
  // to 1.05, pours from 1.98 to 2.1 seconds become 2. A duration of 0 gives ratio 0 instead of a
  // division by zero.
  float ratio = exact > 0 ? pour / exact : 0;
  return level.minPerfect <= ratio && ratio <= level.maxPerfect ? exact : pour;
}

bool Overflows(const LevelData& level, float fill) { return fill > level.maxPerfect; }

float RoundedFill(float fill) { return MyUtils::Round(fill, 2); }

// Callers start with finalStar at -1 and crown at false: a star already set is kept, and crown is
// never cleared. The change of roundedFill to 1 stays local, so EvaluateHold repeats it for its
// result.
void Score(const LevelData& level, float roundedFill, bool lidEnabled, int& finalStar, bool& crown) {
  if (level.minPerfect <= roundedFill && roundedFill <= level.maxPerfect) {
    crown = true;
    roundedFill = 1;
  }
  if (!lidEnabled && finalStar < 0) finalStar = level.GetStarByPercent(roundedFill);
}

}  // namespace PourRules

std::string_view OutcomeName(HoldOutcome outcome) {
  switch (outcome) {
    case HoldOutcome::NoStar: return "0 stars";
    case HoldOutcome::OneStar: return "1 star";
    case HoldOutcome::TwoStars: return "2 stars";
    case HoldOutcome::ThreeStars: return "3 stars";
    case HoldOutcome::Crown: return "crown";
    case HoldOutcome::AboveTop: return "above top";
    case HoldOutcome::Overflow: return "overflow";
    case HoldOutcome::Burst: return "burst";
  }
  return "?";
}

HoldResult EvaluateHold(const LevelData& level, float heldSeconds) {
  HoldResult result;
  if (PourRules::Bursts(heldSeconds, level.ballMaxTime)) {
    result.outcome = HoldOutcome::Burst;
    return result;
  }
  result.poured = PourRules::SnapToPerfect(level, heldSeconds);
  result.fill = level.GetPercentByTime(result.poured);
  bool overflow = PourRules::Overflows(level, result.fill);
  result.scored = PourRules::RoundedFill(result.fill);
  PourRules::Score(level, result.scored, overflow, result.star, result.crown);
  if (result.crown) result.scored = 1;

  // Overflow is tested first because a fill just above maxPerfect can round back into the window
  // and set the crown.
  if (overflow) {
    result.outcome = HoldOutcome::Overflow;
  } else if (result.star < 0) {
    result.outcome = HoldOutcome::AboveTop;
  } else if (result.star == 0) {
    result.outcome = HoldOutcome::NoStar;
  } else if (result.crown) {
    result.outcome = HoldOutcome::Crown;
  } else {
    // Relies on NoStar, OneStar, TwoStars and ThreeStars being consecutive in HoldOutcome.
    result.outcome = static_cast<HoldOutcome>(static_cast<int>(HoldOutcome::NoStar) + result.star);
  }
  return result;
}
