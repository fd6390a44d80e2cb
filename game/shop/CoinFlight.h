#pragma once
// Coins flying into the coin counter: they burst out around a start point,
// then fly one after another to the counter's icon. The first to arrive pays
// the whole amount into the record; the counter then counts up to it.
#include <functional>
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
class UserCoin;

struct CoinFlight {
  static constexpr float SPACING_SECONDS = 0.1f;  // between two coins' departures
  static constexpr float SPREAD_SECONDS = 0.1f;   // the burst, then as long a pause
  static constexpr float SPREAD = 0.35f;          // the burst's reach either way, in units
  // Reference pixels per unit: a world unit of the stage camera.
  static constexpr float PIXELS_PER_UNIT = 100;

  std::shared_ptr<engine::Sprite> sprite;  // drawn at its native size
  engine::Ref<engine::GameObject> parent;  // where the coins live while they fly
  engine::Vec3 start;                      // world position
  engine::Ref<UserCoin> counter;
  float flightSeconds = 0.35f;
  float shrink = 0.25f;  // the share of its size a coin loses on the way
  // The coins wait on their burst points while this holds (optional).
  std::function<bool()> holdBack;

  // The world length of a unit on a screen, as its canvas scales it.
  static float Unit(const engine::GameObject& screen);
  // A coin for each tenth of the amount; an amount below ten flies a coin
  // per coin, so every flight has coins and an end.
  static int CoinCount(int amount);
  // Ends when the last coin has arrived; an amount of 0 or less flies nothing.
  static engine::Sequence Fly(CoinFlight flight, int amount);
};
