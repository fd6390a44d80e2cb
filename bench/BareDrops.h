#pragma once
// Drops moved on Box2D alone the way the engine's particle collision moves
// them, for the bare twins of the benchmarks: each frame a drop falls by
// gravity and is cast as a segment against the fixtures of the categories in
// `mask` (triggers left out), passing through a loop edge from its open side.
// On a hit the velocity's normal part turns over scaled by `bounce`, the whole
// velocity loses the fraction `dampen`, and the drop loses the fraction
// `lifetimeLoss` of its start lifetime and dies below `minKillSpeed`.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/physics/OneSidedRays.h"

namespace bare_drops {

// A bounced drop is put back this far off the surface, so its next segment
// does not start on it.
constexpr float SURFACE_CLEARANCE = 1e-3f;

// `v` turned by `degrees` counterclockwise, as the engine turns a spout's
// directions.
inline b2Vec2 Turn(b2Vec2 v, float degrees) {
  constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(degrees * RADIANS_PER_DEGREE), s = std::sin(degrees * RADIANS_PER_DEGREE);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Drop {
  b2Vec2 position, velocity;
  float remaining, startLifetime;
};

struct DropCollision {
  std::uint16_t mask;
  float dampen, bounce;
  float lifetimeLoss = 0, minKillSpeed = 0;
};

// The nearest hit of a segment on the fixtures of `mask`.
struct DropCast {
  const b2BroadPhase* broadPhase;
  std::uint16_t mask;
  b2Vec2 direction;
  bool hit = false;
  b2Vec2 point{0, 0}, normal{0, 0};

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* fixture = proxy->fixture;
    if (!(fixture->GetFilterData().categoryBits & mask) || fixture->IsSensor()) return input.maxFraction;
    b2RayCastOutput output;
    if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
    if (engine::PassesChainFromOpenSide(*fixture, proxy->childIndex, direction)) return input.maxFraction;
    hit = true;
    point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
    normal = output.normal;
    return output.fraction;
  }
};

inline void MoveDrop(const b2World& world, const DropCollision& collision, b2Vec2 gravity, Drop& drop, float seconds) {
  if (drop.remaining <= 0) return;
  drop.remaining -= seconds;
  if (drop.remaining <= 0) return;
  drop.velocity += seconds * gravity;
  b2Vec2 next = drop.position + seconds * drop.velocity;
  b2Vec2 delta = next - drop.position;
  if (b2Dot(delta, delta) <= 0) return;
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  DropCast cast{&broadPhase, collision.mask, delta};
  b2RayCastInput input{drop.position, next, 1.0f};
  broadPhase.RayCast(&cast, input);
  if (!cast.hit) {
    drop.position = next;
    return;
  }
  b2Vec2 along = b2Dot(drop.velocity, cast.normal) * cast.normal;
  drop.velocity = (1 - collision.dampen) * (drop.velocity - along - collision.bounce * along);
  drop.position = cast.point + SURFACE_CLEARANCE * cast.normal;
  drop.remaining -= collision.lifetimeLoss * drop.startLifetime;
  if (drop.velocity.Length() < collision.minKillSpeed) drop.remaining = 0;
}

}  // namespace bare_drops
