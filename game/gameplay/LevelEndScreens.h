#pragma once
// The screens a finished attempt hands over to. They belong to the results,
// which build on the session, so the session sees them only through these.
#include "engine/base/Math.h"

class LevelAsset;

class VictoryHandover {
 public:
  virtual void SetData(const LevelAsset& asset, int finalStar, engine::Vec2 oldPos, bool crown, bool newStar) = 0;
  // Set by a first three-star win that gave a reward: the gift opens later.
  bool needShowOpenGift = false;

 protected:
  ~VictoryHandover() = default;
};

// What failed an attempt, so the failure screen can say it: the fill stayed
// at or below the first threshold, the fill went above the perfect window,
// or the hold went on past the pump's limit. Unknown when the caller does
// not say, or for a fill between the last threshold and the perfect window.
enum class FailureReason { Unknown, UnderFilled, Overflowed, Burst };

class FailureHandover {
 public:
  void SetData(const LevelAsset& asset, bool goOnPvP) { SetData(asset, goOnPvP, FailureReason::Unknown); }
  virtual void SetData(const LevelAsset& asset, bool goOnPvP, FailureReason reason) = 0;

 protected:
  ~FailureHandover() = default;
};
