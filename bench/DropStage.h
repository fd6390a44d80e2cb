#pragma once
// The stage of bench/stage_drops and of its bare Box2D twin: a vase outline
// the drops fall into, a row of water triggers below it, a cup of resting
// balls above it and a faucet pouring 200 drops a second. Both benchmarks
// build exactly this, so their frames do the same work.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/sprite/Sprite.h"

namespace drop_stage {

constexpr int LAYER_LIQUID = 8;
constexpr float DROPS_PER_SECOND = 200;
constexpr float DROP_LIFETIME = 3;  // 200 a second for 3 seconds: 600 live
constexpr float DROP_SIZE = 0.08f;
constexpr float DROP_MIN_SPEED = 1, DROP_MAX_SPEED = 2;
constexpr float DROP_DAMPEN = 0.75f, DROP_BOUNCE = 0.5f;
constexpr int MAX_DROPS = 1000;
constexpr std::uint32_t DROP_SEED = 7;
// The faucet points down from here; drops leave across a segment of this
// half width, spread by this many degrees either way.
constexpr engine::Vec2 FAUCET{0, 2.8f};
constexpr float FAUCET_ROTATION = 180;
constexpr float SPOUT_RADIUS = 0.15f, SPOUT_ANGLE = 8;
// Drops that fill the stage before frames are measured.
constexpr int WARM_DROPS = 590;

// The liquid surface's trigger columns, five per unit as the game lays them:
// each a unit box scaled to this width, hanging from its position.
constexpr int TRIGGER_COLUMNS = 100;
constexpr float TRIGGER_WIDTH = 0.2f;
inline engine::Vec2 TriggerPosition(int i) { return {-10 + (i + 0.5f) * TRIGGER_WIDTH, -1.5f}; }
constexpr engine::Vec2 TRIGGER_OFFSET{0, -0.5f};

// The balls rest in a square cup of half size 1 around this point.
constexpr engine::Vec2 CUP{0, 4};
constexpr int BALLS = 138;
constexpr float BALL_RADIUS = 0.06f;
inline engine::Vec2 BallOffset(int i) { return {-0.9f + 0.15f * (i % 12), -0.9f + 0.15f * (i / 12)}; }
// Clockwise, so it holds what is inside.
inline std::vector<engine::Vec2> CupPath() { return {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}; }

// A 512 x 512 vase: a round belly with a narrow neck, concave at the waist.
inline std::shared_ptr<engine::Sprite> VaseSprite() {
  constexpr int SIZE = 512;
  std::vector<std::uint8_t> rgba(SIZE * SIZE * 4, 0);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      float cx = x + 0.5f - SIZE / 2.0f, cy = y + 0.5f - 200;
      bool belly = cx * cx + cy * cy <= 190.0f * 190.0f;
      float neckHalfWidth = 60 + 40 * std::abs(std::sin((y - 380) / 40.0f));
      bool neck = y >= 340 && y < 500 && std::abs(cx) <= neckHalfWidth;
      if (belly || neck) rgba[(static_cast<std::size_t>(y) * SIZE + x) * 4 + 3] = 255;
    }
  return engine::Sprite::Create(std::make_shared<engine::Texture>("vase", SIZE, SIZE, std::move(rgba)));
}

// Drops held by the vase rather than fallen through it.
inline bool InsideVase(engine::Vec2 p) { return std::abs(p.x) < 2.56f && std::abs(p.y) < 2.56f; }

}  // namespace drop_stage
