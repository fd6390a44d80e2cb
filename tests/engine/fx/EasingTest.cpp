/*
 * Checks the easing functions that map progress to a value, by curve id. One test sweeps the ids
 * for rules common to the curves, such as exact ends and bounded values in between; the others pin
 * single results, overshoot, the form with a start and end value, and the range of valid ids.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/Easing.h"

using engine::Easing;

namespace {

TEST(Easing, EveryCurveRunsFromZeroToOne) {
  for (int id = engine::EASING_LINEAR; id < engine::EASING_COUNT; ++id) {
    // Names the curve in a failure message, since the checks in the loop are shared by the ids.
    SCOPED_TRACE(id);
    EXPECT_EQ(Easing::Evaluate(id, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(id, 1.0f), 1.0f);
    // Progress outside 0..1 is held at the ends.
    EXPECT_EQ(Easing::Evaluate(id, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(id, 1.5f), 1.0f);
    // Between the ends the values stay finite and near the range.
    for (float t = 0.05f; t < 1; t += 0.05f) {
      float v = Easing::Evaluate(id, t);
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_GT(v, -0.6f);
      EXPECT_LT(v, 1.6f);
    }
  }
  // Pins the number of curves: adding or removing one has to be matched here and in the Exists
  // checks below.
  EXPECT_EQ(engine::EASING_COUNT, 32);
}

struct Known {
  int id;
  float t;
  float value;
};

TEST(Easing, KnownValues) {
  const Known cases[] = {
      {engine::EASE_IN_QUAD, 0.5f, 0.25f},
      {engine::EASE_OUT_QUAD, 0.5f, 0.75f},
      {engine::EASE_IN_OUT_QUAD, 0.25f, 0.125f},
      {engine::EASE_IN_CUBIC, 0.5f, 0.125f},
      {engine::EASE_IN_OUT_CUBIC, 0.25f, 0.0625f},
      {engine::EASE_OUT_QUART, 0.5f, 0.9375f},
      {engine::EASE_IN_QUINT, 0.5f, 0.03125f},
      {engine::EASE_OUT_SINE, 0.5f, 0.70710678f},
      {engine::EASE_IN_OUT_SINE, 0.25f, 0.14644661f},
      {engine::EASE_IN_EXPO, 0.5f, 0.03125f},
      {engine::EASE_OUT_EXPO, 0.5f, 0.96875f},
      {engine::EASE_IN_CIRC, 0.5f, 0.13397460f},
      {engine::EASE_LINEAR, 0.3f, 0.3f},
      {engine::EASE_OUT_BOUNCE, 0.5f, 0.765625f},
      {engine::EASE_IN_BOUNCE, 0.5f, 0.234375f},
      {engine::EASE_IN_BACK, 0.5f, -0.0876975f},
      {engine::EASE_OUT_BACK, 0.5f, 1.0876975f},
      {engine::EASE_IN_OUT_BACK, 0.5f, 0.5f},
      {engine::EASE_IN_OUT_ELASTIC, 0.5f, 0.5f},
      // Both fall back to linear progress.
      {engine::EASING_LINEAR, 0.3f, 0.3f},
      {99, 0.3f, 0.3f},
  };
  for (const Known& c : cases) EXPECT_NEAR(Easing::Evaluate(c.id, c.t), c.value, 1e-5f) << "id " << c.id;
}

TEST(Easing, OvershootingCurvesOvershoot) {
  // Back dips below 0 before rising; elastic and spring swing past 1.
  EXPECT_LT(Easing::Evaluate(engine::EASE_IN_BACK, 0.2f), 0.0f);
  // The peak's position differs by curve, so it is searched in steps of 0.01 instead of testing
  // one fixed t.
  float elasticPeak = 0, springPeak = 0;
  for (float t = 0; t <= 1; t += 0.01f) {
    elasticPeak = std::max(elasticPeak, Easing::Evaluate(engine::EASE_OUT_ELASTIC, t));
    springPeak = std::max(springPeak, Easing::Evaluate(engine::EASE_SPRING, t));
  }
  EXPECT_GT(elasticPeak, 1.1f);
  EXPECT_GT(springPeak, 1.05f);
}

TEST(Easing, RangeFormScalesBetweenStartAndEnd) {
  // The result is start + (end - start) * eased: 10 + 10 * 0.25 = 12.5. The next line runs
  // downwards, 4 - 2 * 0.25 = 3.5.
  EXPECT_FLOAT_EQ(Easing::Evaluate(engine::EASE_IN_QUAD, 10.0f, 20.0f, 0.5f), 12.5f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(engine::EASING_LINEAR, 4.0f, 2.0f, 0.25f), 3.5f);
  EXPECT_TRUE(Easing::Exists(0));
  EXPECT_TRUE(Easing::Exists(31));
  EXPECT_FALSE(Easing::Exists(-1));
  EXPECT_FALSE(Easing::Exists(32));
}

}  // namespace
