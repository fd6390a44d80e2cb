/*
 * Turns an easing id and a progress value into a curve value. Only the ease-in form of a family is
 * written as a formula; Out and InOut derive the other two forms by mirroring it. Evaluate clamps
 * the progress and settles the ids without a formula and the exact ends, then picks a family by id
 * / 3 and its form by id % 3, so the order of the tables must match the order of the enum.
 */
#include "engine/fx/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Quint(float t) { return t * t * t * t * t; }
float Sine(float t) { return 1 - std::cos(t * PI / 2); }
// Without the guard t = 0 would give 2^-10, about 0.001, instead of 0.
float Expo(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
// The max keeps rounding near t = 1 from handing sqrt a negative number.
float Circ(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float Back(float t) {
  constexpr float s = 1.70158f;
  return t * t * ((s + 1) * t - s);
}
float Elastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float period = 0.3f;
  float u = t - 1;
  return -std::exp2(10 * u) * std::sin((u - period / 4) * 2 * PI / period);
}
// Four parabolas of the same steepness, each shifted to its own low point and reaching 1 where it
// meets the next: at t = 1 / d the first gives 7.5625 / 2.75² = 1.
float BounceOut(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }
float Spring(float t) {
  return (std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

using Curve = float (*)(float);

float Out(Curve in, float t) { return 1 - in(1 - t); }
// With Quad, t = 0.25 gives 0.5² / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

// The seven families that come as in, out and in-out, in id order.
constexpr Curve FAMILIES[] = {Quad, Cubic, Quart, Quint, Sine, Expo, Circ};
// Families after linear and spring: bounce, back, elastic.
constexpr Curve LATE_FAMILIES[] = {BounceIn, Back, Elastic};

float Family(Curve in, int variant, float t) {
  switch (variant) {
    case 0: return in(t);
    case 1: return Out(in, t);
    default: return InOut(in, t);
  }
}

}  // namespace

float Easing::Evaluate(int id, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (!Exists(id) || id == EASE_LINEAR) return t;
  // Exact ends whatever the float error of a curve's formula.
  if (t == 0) return 0;
  if (t == 1) return 1;
  if (id < EASE_LINEAR) return Family(FAMILIES[id / 3], id % 3, t);
  if (id == EASE_SPRING) return Spring(t);
  // Id 27 gives late = 4: family 1 (Back), variant 1 (out).
  int late = id - EASE_IN_BOUNCE;
  return Family(LATE_FAMILIES[late / 3], late % 3, t);
}

}  // namespace engine
