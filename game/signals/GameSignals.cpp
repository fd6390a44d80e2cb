/*
 * Keeps one shared set of signals; Reset overwrites it in place.
 */
#include "game/signals/GameSignals.h"

GameSignals& GameSignals::Get() {
  static GameSignals signals;
  return signals;
}

void GameSignals::Reset() { Get() = GameSignals{}; }
