#include "tools/sound/PourSounds.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// A wobble of the loudness that repeats exactly over `seconds`, so a loop
// joins without a seam: a few slow sines at whole cycles of the loop.
double Flutter(double t, double seconds, std::initializer_list<int> cycles) {
  double v = 0, phase = 0.7;
  for (int n : cycles) {
    v += std::sin(TAU * n * t / seconds + phase);
    phase += 1.9;
  }
  return v / static_cast<double>(cycles.size());
}

// A bubble's loudness, drawn so that a few stand out of many quiet ones.
double BubbleLevel(Noise& noise) { return 0.12 * std::pow(5.0, noise.Uniform(0, 1)); }

}  // namespace

Buffer WaterRunning() {
  constexpr double SECONDS = 3.0;
  Buffer b(SECONDS, true);
  // The trickle: noise around 700 Hz whose level wavers like a thin stream.
  b.Add(0, SECONDS, [](double t) {
    const double waver = 0.65 + 0.35 * Flutter(t, SECONDS, {11, 17, 29, 41});
    return 0.36 * waver * VoiceNoise(11, t);
  });
  b.BandPass(700, 0.8);
  Noise noise(12);
  // Bubbles: smaller ones ring higher and close sooner.
  for (int i = 0; i < 96; ++i) {
    const double size = noise.Uniform(0, 1);
    const double frequency = 380 * std::pow(2.9, 1 - size), length = 0.02 + 0.05 * size;
    b.Add(noise.Uniform(0, SECONDS), length,
          [bubble = Bubble(frequency, length), level = BubbleLevel(noise)](double t) { return level * bubble(t); });
  }
  // Droplets landing: sparse, higher plinks that ring a little longer.
  for (int i = 0; i < 12; ++i) {
    const double length = noise.Uniform(0.03, 0.05);
    b.Add(noise.Uniform(0, SECONDS), length,
          [bubble = Bubble(noise.Uniform(1100, 1600), length)](double t) { return 0.35 * bubble(t); });
  }
  b.LowPass2(2400);
  b.Normalize(0.6);
  return b;
}

Buffer PumpStrokes() {
  constexpr double STROKE = 0.4;
  constexpr int STROKES = 4;
  const double seconds = STROKE * STROKES;
  // Air pushed and drawn back, each through its own band.
  Buffer push(seconds, true), draw(seconds, true), body(seconds, true);
  Noise noise(21);
  for (int s = 0; s < STROKES; ++s) {
    const double start = s * STROKE + noise.Uniform(-0.004, 0.004), force = noise.Uniform(0.9, 1.05);
    push.Add(start, 0.17, [force, seed = 22u + s](double t) {
      const double swell = std::min(1.0, t / 0.05) * std::min(1.0, (0.17 - t) / 0.02);
      return force * swell * VoiceNoise(seed, t);
    });
    draw.Add(start + 0.21, 0.15,
             [seed = 32u + s](double t) { return 0.45 * std::sin(TAU * 0.5 * t / 0.15) * VoiceNoise(seed, t); });
    // The knock where the piston stops, then the liquid it pushed.
    body.Add(start + 0.17, 0.12,
             [knock = Knock(620, {1, 2.3, 3.9}, 0.03, 42u + s), force](double t) { return 0.85 * force * knock(t); });
    for (int k = 0; k < 3; ++k) {
      const double when = start + 0.19 + noise.Uniform(0, 0.1), length = noise.Uniform(0.04, 0.07);
      body.Add(when, length, [bubble = Bubble(noise.Uniform(320, 560), length)](double t) { return 0.5 * bubble(t); });
    }
    body.Add(start + 0.37, 0.02, [knock = Knock(2300, {1, 1.7}, 0.004, 52u + s)](double t) { return 0.3 * knock(t); });
  }
  push.BandPass(1700, 1.4);
  draw.BandPass(950, 1.6);
  body.Mix(push, 2.2);
  body.Mix(draw, 1.8);
  body.LowPass2(5000);
  body.Normalize(0.9);
  return body;
}

}  // namespace synth
