#pragma once
// The settings of a ParticleSystem, grouped the way content describes them.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// A constant, or a uniform random pick between two constants per particle.
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float value) : min(value), max(value) {}
  constexpr MinMax(float low, float high) : min(low), max(high) {}
  float Sample(std::mt19937& rng) const {
    if (min == max) return min;
    return std::uniform_real_distribution<float>(std::min(min, max), std::max(min, max))(rng);
  }
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of the system
  int count = 0;
  int cycles = 1;          // how many times it fires per cycle
  float interval = 0.01f;  // seconds between its cycles
};

enum class ParticleShapeType {
  Cone,    // from a segment across the direction, spread by ±angle
  Circle,  // from inside a disc, outwards from its centre
  Box      // from inside a rectangle, along the direction
};

struct ParticleMainModule {
  float duration = 5;  // seconds per cycle
  bool looping = true;
  MinMax startLifetime{5};
  MinMax startSpeed{5};
  MinMax startSize{1};
  Color startColor = Color::White();
  // A second colour makes the start colour a random blend of the two.
  bool randomColor = false;
  Color startColorMax = Color::White();
  // Scales the physics gravity.
  float gravityModifier = 0;
  int maxParticles = 1000;
  bool playOnAwake = true;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
};

// Particles leave along the emitter's local up (+y) turned by `rotation`
// degrees, from around `position` (local units).
struct ParticleShapeModule {
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float angle = 25;  // degrees either side of the direction (cone)
  float radius = 1;  // half the cone's base, or the disc's radius
  Vec2 boxSize{1, 1};
  float rotation = 0;
  Vec2 position;
};

// Each particle is cast as a ray along its movement of the frame against the
// colliders on the layers of `collidesWith`. On a hit it bounces: the
// velocity's normal part is reversed and scaled by `bounce`, then the whole
// velocity loses the fraction `dampen`; the particle loses the fraction
// `lifetimeLoss` of its start lifetime, and dies below `minKillSpeed`.
struct ParticleCollisionModule {
  bool enabled = false;
  std::uint32_t collidesWith = 0xffffffffu;
  float dampen = 0;
  float bounce = 1;
  float lifetimeLoss = 0;
  float minKillSpeed = 0;
  // Drops pass through trigger colliders unless asked to hit them: triggers
  // mark areas, and a stream raining on them would hit every frame.
  bool collidesWithTriggers = false;
  // The emitter's behaviours and the hit object's behaviours hear of hits
  // (OnParticleCollision), once per frame per object hit.
  bool sendCollisionMessages = true;
};

}  // namespace engine
