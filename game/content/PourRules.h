#pragma once
// The rules that turn a hold into a result, in one place for the pour
// session, the level checker and the opponents: a hold of d counted seconds
// bursts above ballMaxTime; otherwise it pours for d seconds (or exactly the
// perfect duration when d lies in the perfect window of times), the fill at
// the end of the pour overflows above maxPerfect, and is rounded to two
// decimals and scored by the level's thresholds.
#include <string_view>

#include "game/content/LevelData.h"

namespace PourRules {

// Strictly longer than the level allows.
bool Bursts(float countedHold, float ballMaxTime);
// During the tutorial the pump stops at the pile of the perfect hold
// (minPerfetTime) once the counted hold has reached it; holds a tenth of a
// millisecond apart are one, so a float clock's rounding decides no frame.
bool ReachesPerfectPile(const LevelData& level, float countedHold);
// During the tutorial a release pours at most the exact perfect duration.
float LimitForTutorial(const LevelData& level, float countedHold, bool tutorial);
// A pour whose ratio to the exact perfect duration lies in the perfect window
// pours exactly that duration.
float SnapToPerfect(const LevelData& level, float pour);
// Strictly above the top of the perfect window.
bool Overflows(const LevelData& level, float fill);
// The fill as it is scored: two decimals, halves to the even neighbour.
float RoundedFill(float fill);
// The score of a rounded fill: a fill inside the perfect window wins the
// crown and counts as exactly full; the star is the first threshold the fill
// does not exceed, -1 above the last one or whenever the lid was closed by an
// overflow or a burst.
void Score(const LevelData& level, float roundedFill, bool lidEnabled, int& finalStar, bool& crown);

}  // namespace PourRules

enum class HoldOutcome { NoStar, OneStar, TwoStars, ThreeStars, Crown, AboveTop, Overflow, Burst };

// "0 stars", "crown", "above top" ...
std::string_view OutcomeName(HoldOutcome outcome);

struct HoldResult {
  float poured = 0;  // pour time, after the perfect snap
  float fill = 0;    // fill fraction at the end of the pour
  float scored = 0;  // the fill as scored: rounded to two decimals, 1 when perfect
  int star = -1;
  bool crown = false;
  HoldOutcome outcome = HoldOutcome::NoStar;
};

// The whole round of one counted hold once the tutorial is over.
HoldResult EvaluateHold(const LevelData& level, float heldSeconds);
