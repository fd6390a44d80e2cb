/*
 * Animates a coin payment as a sequence that runs across frames. Fly creates the coin objects,
 * moves them from the start point to random burst points, waits, and then sends them to the
 * counter with staggered clocks. The player's total is written on landing, not at the start, and
 * the counter plays its effect with each landing. Coins are held by Ref and checked before use, so
 * ones destroyed on the way are dropped.
 */
#include "game/shop/CoinFlight.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/helpers/Numbers.h"
#include "game/record/UserData.h"
#include "game/shop/UserCoin.h"

namespace {

struct FlyingCoin {
  engine::Ref<engine::GameObject> object;
  float clock = 0;  // seconds of its own flight; below 0 while it waits its turn
  engine::Vec3 start;
  engine::Vec3 spread;
};

// A tenth of the amount rounded down, but at least 1 so that CoinCount can divide by it.
int CoinStep(int amount) { return std::max(amount / 10, 1); }

std::vector<FlyingCoin> MakeCoins(const CoinFlight& flight, int count) {
  const float unit = CoinFlight::Unit(*flight.parent);
  std::vector<FlyingCoin> coins;
  for (int k = 0; k < count; ++k) {
    engine::GameObject* object = engine::GameObject::Create("Coin", flight.parent.Get());
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(flight.sprite);
    image->SetNativeSize();
    // Keeps the flying images from catching taps meant for the controls beneath them.
    image->SetRaycastTarget(false);
    object->transform()->SetPosition(flight.start);
    object->transform()->SetLocalScale({1, 1, 1});
    const float a = MyUtils::Rand(-CoinFlight::SPREAD, CoinFlight::SPREAD);
    const float b = MyUtils::Rand(-CoinFlight::SPREAD, CoinFlight::SPREAD);
    const engine::Vec3 offset{a * unit, b * unit, 0};
    // Coin k starts its clock at -0.1 * k seconds: the third one starts at -0.2 and so departs 0.2
    // seconds after the first.
    coins.push_back(
        {object, -CoinFlight::SPACING_SECONDS * static_cast<float>(k), flight.start, flight.start + offset});
  }
  return coins;
}

}  // namespace

// The vertical scale stands for both axes. At a scale of 0.01 a unit is 100 * 0.01 = 1 in world
// length.
float CoinFlight::Unit(const engine::GameObject& screen) {
  return PIXELS_PER_UNIT * screen.transform()->lossyScale().y;
}

int CoinFlight::CoinCount(int amount) {
  if (amount <= 0) return 0;
  const int step = CoinStep(amount);
  // Division rounding up: 250 has a step of 25 and gives 10 coins, 25 has a step of 2 and gives
  // (25 + 1) / 2 = 13, and 7 has a step of 1 and gives 7.
  return (amount + step - 1) / step;
}

// Takes the flight by value because the sequence goes on using it across many frames, after the
// caller's own copy may be gone.
engine::Sequence CoinFlight::Fly(CoinFlight flight, int amount) {
  if (amount <= 0 || !flight.parent) co_return;
  UserData& user = UserData::Instance();
  const int old = user.totalCoin;
  std::vector<FlyingCoin> coins = MakeCoins(flight, CoinCount(amount));

  for (float elapsed = 0; elapsed < SPREAD_SECONDS;) {
    elapsed += engine::Time::deltaTime();
    // Capped at 1 so that a long frame doesn't carry coins past their burst points.
    const float k = std::min(elapsed / SPREAD_SECONDS, 1.0f);
    for (FlyingCoin& coin : coins) {
      if (coin.object) coin.object->transform()->SetPosition(coin.start + (coin.spread - coin.start) * k);
    }
    co_await engine::NextFrame();
  }
  for (FlyingCoin& coin : coins) {
    if (coin.object) coin.object->transform()->SetPosition(coin.spread);
    // The burst point becomes the origin of the second leg, which interpolates from start to the
    // counter.
    coin.start = coin.spread;
  }
  co_await engine::Wait(SPREAD_SECONDS);
  while (flight.holdBack && flight.holdBack()) co_await engine::NextFrame();

  // Ends in the frame the last coin lands.
  while (!coins.empty()) {
    UserCoin* counter = flight.counter.Get();
    // Read anew each frame, so the coins follow an icon that moves. Without a counter or icon they
    // fly back to the start point.
    const engine::Vec3 target = counter && counter->icon ? counter->icon->transform()->position() : flight.start;
    // The last coin first, so removing one leaves the others' places alone.
    for (size_t i = coins.size(); i-- > 0;) {
      FlyingCoin& coin = coins[i];
      if (!coin.object) {
        coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
      } else if (coin.clock >= flight.flightSeconds) {
        engine::GameObject::Destroy(coin.object.Get());
        coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
        // Assigns the sum based on the total saved at the start. The first landing pays
        // everything, and later ones write the same number again.
        user.totalCoin = old + amount;
        if (counter) counter->PlayEffect();
      } else if (coin.clock >= 0) {
        const float k = std::min(coin.clock / flight.flightSeconds, 1.0f);
        coin.object->transform()->SetPosition(coin.start + (target - coin.start) * k);
        // With a shrink of 0.25, a coin halfway there is drawn at 1 - 0.25 * 0.5 = 0.875 of its
        // size.
        const float scale = 1 - flight.shrink * k;
        coin.object->transform()->SetLocalScale({scale, scale, 1});
      }
    }
    if (coins.empty()) break;
    for (FlyingCoin& coin : coins) coin.clock += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
}
