#pragma once
// Plays a level of the pour fixture to its victory screen and on to the
// result screen, the way a player does.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/nrbf/DateTime.h"
#include "game/progress/PopupResult.h"
#include "testing/game/PourFixture.h"

namespace result_fixture {

// The device's clock stands at `utc` (local time `offsetSeconds` ahead) for
// the guard's life.
struct FixedClock {
  explicit FixedClock(engine::DateTime utc, std::int64_t offsetSeconds = 0) {
    engine::DateTime::FixClock(utc, offsetSeconds);
  }
  ~FixedClock() { engine::DateTime::UseDeviceClock(); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
};

// Hold times of the worked curve: 2.5 s earns 1 star, 6.5 s 3 stars, 7 s a crown.
inline constexpr float ONE_STAR_HOLD = 2.5f;
inline constexpr float THREE_STAR_HOLD = 6.5f;
inline constexpr float CROWN_HOLD = 7.0f;

// Starts the game as the day's second session, so no daily reward comes in
// between; the record is the fresh one of the data folder.
inline void StartSecondSessionOfTheDay(testing_support::GameHarness& game) {
  UserData::Instance().UpdateSession();
  game.Start();
}

// Steps frame by frame until the screen is shown; false after `maxSeconds`.
inline bool WaitForScreen(testing_support::GameHarness& game, int popupType, float maxSeconds = 30) {
  for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
    if (game.IsShown(popupType)) return true;
    game.Frames(1);
  }
  return game.IsShown(popupType);
}

inline bool PlayToVictory(testing_support::GameHarness& game, int level, float holdSeconds) {
  pour_fixture::StartLevel(game, level);
  game.Seconds(0.5f);  // the screens before have faded and take no touch
  game.Hold(holdSeconds);
  return WaitForScreen(game, Brimble::POPUP_VICTORY);
}

// Taps the victory screen. The tap lands between frames, so the result screen
// shows on the clock of the frame before, and the tap's own frame is the
// first frame after it was shown.
inline PopupResult* TapToResult(testing_support::GameHarness& game) {
  if (!game.Tap("Game/Canvas/Popups/Popup Victory/TapArea")) return nullptr;
  return dynamic_cast<PopupResult*>(game.Screen(Brimble::POPUP_VICTORY_RESULT));
}

inline int CoinsInFlight(const engine::Component& screen) {
  int count = 0;
  for (engine::GameObject* child : screen.gameObject()->children()) {
    if (child->name() == "Coin" && !child->IsDestroyed()) ++count;
  }
  return count;
}

}  // namespace result_fixture
