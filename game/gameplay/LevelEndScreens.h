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

class FailureHandover {
 public:
  virtual void SetData(const LevelAsset& asset, bool goOnPvP) = 0;

 protected:
  ~FailureHandover() = default;
};
