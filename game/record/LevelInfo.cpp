/*
 * Counts one level's finishes by stars and up to its first crown, and names the fields for the
 * saved record. UserData::UpdateLevelInfo raises the best star itself and then calls UpdateRetry,
 * which leaves star alone.
 */
#include "game/record/LevelInfo.h"

#include "engine/base/Assert.h"
#include "engine/nrbf/Binding.h"
#include "game/signals/GameSignals.h"

LevelInfo::LevelInfo(int levelId, int star) : levelId(levelId), star(star), listRetryByStar(NUM_STAR_SLOTS, 0) {}

void LevelInfo::UpdateRetry(int star, bool crown) {
  ENGINE_ASSERT(star >= 0 && star < NUM_STAR_SLOTS, "UpdateRetry takes 0 to 3 stars");
  // A default-constructed level has an empty list, so it is grown before indexing.
  if (listRetryByStar.size() < NUM_STAR_SLOTS) listRetryByStar.resize(NUM_STAR_SLOTS, 0);
  const auto& firstStars = GameSignals::Get().firstStarsOfLevel;
  // Tested before the increment, so a count of 0 marks the first finish with this many stars.
  if (listRetryByStar[star] < 1 && firstStars) firstStars(levelId, star);
  ++listRetryByStar[star];
  // Finishes without, without and with a crown leave retryToCrown at 3; later ones do not change
  // it.
  if (isCrown) return;
  isCrown = crown;
  ++retryToCrown;
}

const engine::nrbf::RecordBinding<LevelInfo>& LevelInfo::Binding() {
  static const engine::nrbf::RecordBinding<LevelInfo> binding("LevelInfo",
                                                              {
                                                                  {"levelId", &LevelInfo::levelId},
                                                                  {"star", &LevelInfo::star},
                                                                  {"listRetryByStar", &LevelInfo::listRetryByStar},
                                                                  {"isCrown", &LevelInfo::isCrown},
                                                                  {"retryToCrown", &LevelInfo::retryToCrown},
                                                              });
  return binding;
}
