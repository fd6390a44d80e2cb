#pragma once
// Small synthesis kit: a sample buffer that voices are mixed into (optionally
// wrapping around, so loops join without a seam), tones with envelopes,
// bells, noise and simple filters. Deterministic: noise comes from a seed.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace synth {

inline constexpr int SAMPLE_RATE = 22050;
inline constexpr double TAU = 6.283185307179586;

double NoteFrequency(int midiNote);

// White noise as a function of a sample index: the same index gives the same
// value, so voices can be rendered in any order.
double HashNoise(uint32_t index);
// Noise for a voice: `seed` picks the stream, t is the voice's time.
inline double VoiceNoise(uint32_t seed, double t) {
  return HashNoise(seed * 0x9E3779B9u + static_cast<uint32_t>(t * SAMPLE_RATE));
}

class Noise {
 public:
  explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
  double Next();  // uniform in -1..1
  double Uniform(double low, double high) { return low + (Next() * 0.5 + 0.5) * (high - low); }

 private:
  uint32_t state;
};

// Attack, then exponential decay with the given time constant; `length`
// bounds the voice (a short release at its end avoids a click).
struct Envelope {
  double attack = 0.005, decay = 0.3, sustain = 0, length = 1, release = 0.02;
  double At(double t) const;
};

class Buffer {
 public:
  Buffer(double seconds, bool loop);
  std::vector<float>& Samples() { return samples; }
  const std::vector<float>& Samples() const { return samples; }
  double Seconds() const { return static_cast<double>(samples.size()) / SAMPLE_RATE; }

  // Adds `voice(t)` for t in [0, length) starting at `start` seconds. A loop
  // buffer wraps what runs past its end to its beginning; others cut it.
  void Add(double start, double length, const std::function<double(double)>& voice);

  // Scales so the loudest sample reaches `peak`.
  void Normalize(double peak);
  // Linear fade to silence over the last `seconds`.
  void FadeOut(double seconds);
  // One-pole low-pass (cutoff in Hz), in place.
  void LowPass(double cutoff);
  // Two-pole filters, in place: they fall off twice as steeply, and `q`
  // above 0.7 makes them ring at the cutoff or centre (Hz).
  void LowPass2(double cutoff, double q = 0.7071);
  void BandPass(double centre, double q);
  // Adds `other` times `gain` from the start (as far as both reach).
  void Mix(const Buffer& other, double gain);

 private:
  struct Biquad {
    double b0, b1, b2, a1, a2;
  };
  void Filter(const Biquad& f);

  std::vector<float> samples;
  bool loop;
};

// A sine tone gliding from f0 to f1 over the envelope's length, with a touch
// of its octave for body.
std::function<double(double)> Tone(double f0, double f1, Envelope env, double octave = 0.15);
// A bell: inharmonic partials with their own decays.
std::function<double(double)> Bell(double frequency, double decay);
// A soft plucked string (Karplus-Strong), rendered ahead of time.
std::function<double(double)> Pluck(double frequency, double seconds, uint32_t seed);
// A brass-like tone: band-limited sawtooth with a rising brightness.
std::function<double(double)> Brass(double frequency, Envelope env);
// A water bubble: a sine whose pitch rises quickly as it closes.
std::function<double(double)> Bubble(double frequency, double seconds);
// A soft flute: a nearly pure tone that breathes in, with a vibrato that
// sets in after the attack and a little breath noise.
std::function<double(double)> Flute(double frequency, Envelope env, uint32_t seed);
// A sustained pad: three slightly detuned voices of a few harmonics, which
// beat slowly against each other.
std::function<double(double)> Pad(double frequency, Envelope env);
// A struck hard body: decaying sines at `frequency` and the given ratios,
// each decaying faster than the one before, after a click of noise.
std::function<double(double)> Knock(double frequency, std::initializer_list<double> ratios, double decay,
                                    uint32_t seed);

}  // namespace synth
