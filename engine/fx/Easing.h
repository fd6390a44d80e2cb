#pragma once
// The standard easing curves by number. Id EASING_LINEAR (-1) is no curve;
// 0..31 follow the usual order: quadratic, cubic, quartic, quintic, sine,
// exponential and circular (each in, out, in-out), linear, spring, then
// bounce, back and elastic (each in, out, in-out).
//
// Every curve maps 0 to 0 and 1 to 1; back, elastic and spring overshoot
// in between. Progress outside 0..1 is clamped.
namespace engine {

enum EasingId : int {
  EASING_LINEAR = -1,
  EASE_IN_QUAD = 0,
  EASE_OUT_QUAD,
  EASE_IN_OUT_QUAD,
  EASE_IN_CUBIC,
  EASE_OUT_CUBIC,
  EASE_IN_OUT_CUBIC,
  EASE_IN_QUART,
  EASE_OUT_QUART,
  EASE_IN_OUT_QUART,
  EASE_IN_QUINT,
  EASE_OUT_QUINT,
  EASE_IN_OUT_QUINT,
  EASE_IN_SINE,
  EASE_OUT_SINE,
  EASE_IN_OUT_SINE,
  EASE_IN_EXPO,
  EASE_OUT_EXPO,
  EASE_IN_OUT_EXPO,
  EASE_IN_CIRC,
  EASE_OUT_CIRC,
  EASE_IN_OUT_CIRC,
  EASE_LINEAR,
  EASE_SPRING,
  EASE_IN_BOUNCE,
  EASE_OUT_BOUNCE,
  EASE_IN_OUT_BOUNCE,
  EASE_IN_BACK,
  EASE_OUT_BACK,
  EASE_IN_OUT_BACK,
  EASE_IN_ELASTIC,
  EASE_OUT_ELASTIC,
  EASE_IN_OUT_ELASTIC,
  EASING_COUNT
};

class Easing {
 public:
  // Whether `id` names one of the 32 curves (EASING_LINEAR does not).
  static bool Exists(int id) { return id >= 0 && id < EASING_COUNT; }
  // The curve's value at progress t; plain t for EASING_LINEAR and for any id
  // that names no curve.
  static float Evaluate(int id, float t);
  // From `start` to `end` along the curve.
  static float Evaluate(int id, float start, float end, float t) { return start + (end - start) * Evaluate(id, t); }
};

}  // namespace engine
