/*
 * Builds sounds by adding voices, functions of the seconds since their own start, into a buffer of
 * samples that is then filtered, mixed and scaled in place. The functions from Tone to Knock
 * return such voices and keep what they need inside them, so a voice can be played after its maker
 * has returned. Filters change the peak, so Normalize belongs after them. Looping buffers wrap
 * voices round the end and filter without a seam.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace synth {

// MIDI note 69 is A at 440 Hz, and 12 notes up double the frequency.
double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Depends on `x` alone, so the same input gives the same value in any order of calls. The division
// spreads the 32-bit range over -1 to 1.
double HashNoise(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x / 2147483647.5 - 1.0;
}

// A xorshift step: the result depends on how many calls came before. A state of zero would stay
// zero, so it needs another start.
double Noise::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state / 2147483647.5 - 1.0;
}

double Envelope::At(double t) const {
  if (t < 0 || t >= length) return 0;
  // With an attack of 0 the first branch is not taken, so nothing is divided by zero. Afterwards
  // the level falls from 1 towards `sustain`.
  double level = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  // Scales whatever level was reached: with a release of 0.1 s, half of it is left 0.05 s before
  // the end.
  if (t > length - release) level *= (length - t) / release;
  return level;
}

Buffer::Buffer(double seconds, bool loop_) : samples(static_cast<size_t>(seconds * SAMPLE_RATE), 0.0f), loop(loop_) {}

void Buffer::Add(double start, double length, const std::function<double(double)>& voice) {
  const long long first = std::llround(start * SAMPLE_RATE);
  const long long count = std::llround(length * SAMPLE_RATE);
  const long long size = static_cast<long long>(samples.size());
  for (long long i = 0; i < count; ++i) {
    long long index = first + i;
    // C++ remainders keep the sign, hence the second one: in a loop of 100 samples, index -3
    // becomes 97. Without a loop, samples outside the buffer are skipped.
    if (loop)
      index = ((index % size) + size) % size;
    else if (index < 0 || index >= size)
      continue;
    samples[static_cast<size_t>(index)] += static_cast<float>(voice(static_cast<double>(i) / SAMPLE_RATE));
  }
}

void Buffer::Normalize(double peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence stays silent instead of being divided by zero.
  if (loudest <= 0) return;
  const float scale = static_cast<float>(peak / loudest);
  for (float& s : samples) s *= scale;
}

void Buffer::FadeOut(double seconds) {
  const size_t count = std::min(samples.size(), static_cast<size_t>(seconds * SAMPLE_RATE));
  // `i` counts back from the end, so the last sample becomes 0. A fade longer than the clip covers
  // all of it.
  for (size_t i = 0; i < count; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / count;
}

void Buffer::LowPass(double cutoff) {
  const double a = 1 - std::exp(-TAU * cutoff / SAMPLE_RATE);
  double y = loop && !samples.empty() ? samples.back() : 0;
  // Two passes for a loop, so the filter state at the start is the end's.
  for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
      y += a * (samples[i] - y);
      out[i] = static_cast<float>(y);
    }
    // Both passes read the unfiltered samples, and only the state `y` carries over. The first pass
    // of a loop just settles that state and its output is dropped.
    if (pass == (loop ? 1 : 0)) samples = std::move(out);
  }
}

void Buffer::LowPass2(double cutoff, double q) {
  const double w = TAU * cutoff / SAMPLE_RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  // Dividing by a0 leaves the lowest frequencies at unchanged level. `q` sets the gain right at
  // the cutoff.
  Filter({(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0});
}

// A higher `q` narrows the band, whose width is roughly centre / q: 700 Hz at 0.8 passes about 875
// Hz.
void Buffer::BandPass(double centre, double q) {
  // Unity gain at the centre.
  const double w = TAU * centre / SAMPLE_RATE, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  Filter({alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0});
}

void Buffer::Filter(const Biquad& f) {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // A loop runs twice, so the filter starts from the state its end leaves.
  for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
      const double x = samples[i], y = f.b0 * x + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
      // The older value moves first, or x2 would receive the new sample.
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      out[i] = static_cast<float>(y);
    }
    if (pass == (loop ? 1 : 0)) samples = std::move(out);
  }
}

void Buffer::Mix(const Buffer& other, double gain) {
  // Mixes from the start of both buffers; what the other has beyond this one's end is left out,
  // even in a loop.
  const size_t count = std::min(samples.size(), other.samples.size());
  for (size_t i = 0; i < count; ++i) samples[i] += static_cast<float>(gain * other.samples[i]);
}

std::function<double(double)> Tone(double f0, double f1, Envelope env, double octave) {
  return [=](double t) {
    // Phase of a linear glide: integral of f(t).
    const double k = (f1 - f0) / env.length;
    // Multiplying the current frequency by t would glide twice as far. From 110 to 42 Hz in 0.3 s
    // this runs through 76 * 0.3 = 22.8 cycles, the average frequency times the length.
    const double phase = TAU * (f0 * t + 0.5 * k * t * t);
    return env.At(t) * (std::sin(phase) + octave * std::sin(2 * phase));
  };
}

std::function<double(double)> Bell(double frequency, double decay) {
  return [=](double t) {
    constexpr double ratios[] = {1.0, 2.0, 2.76, 5.40};
    constexpr double levels[] = {1.0, 0.45, 0.3, 0.12};
    double v = 0;
    // Higher partials fade faster, the fourth in a quarter of the first one's time, so the strike
    // is bright and the tail soft.
    for (int i = 0; i < 4; ++i)
      v += levels[i] * std::sin(TAU * frequency * ratios[i] * t) * std::exp(-t * (1 + i) / decay);
    const double attack = std::min(1.0, t / 0.002);
    return attack * v * 0.55;
  };
}

std::function<double(double)> Pluck(double frequency, double seconds, uint32_t seed) {
  // The string is computed once here, and copies of the returned function share the result.
  auto rendered = std::make_shared<std::vector<float>>(static_cast<size_t>(seconds * SAMPLE_RATE));
  // A whole number of samples, so high notes are tuned more coarsely. The minimum of 2 keeps the
  // line usable at extreme frequencies.
  const size_t period = std::max<size_t>(2, static_cast<size_t>(SAMPLE_RATE / frequency));
  std::vector<double> line(period);
  Noise noise(seed);
  for (double& v : line) v = noise.Next() * 0.5;
  double previous = 0;
  for (size_t i = 0; i < rendered->size(); ++i) {
    const size_t j = i % period;
    const double current = line[j];
    // Averaging with the neighbour wears down the high frequencies at every trip round the line,
    // and 0.996 lets the whole string die away.
    line[j] = 0.996 * 0.5 * (current + previous);
    previous = current;
    (*rendered)[i] = static_cast<float>(current);
  }
  return [rendered](double t) {
    const size_t i = static_cast<size_t>(t * SAMPLE_RATE);
    return i < rendered->size() ? (*rendered)[i] * 1.6 : 0.0;
  };
}

std::function<double(double)> Brass(double frequency, Envelope env) {
  return [=](double t) {
    // Rises from 0.3 to 1 in 0.175 s. Its powers below hold the upper harmonics back at first, so
    // the note opens up.
    const double brightness = std::min(1.0, 0.3 + t * 4);
    double v = 0;
    for (int h = 1; h <= 8; ++h) v += std::sin(TAU * frequency * h * t) / h * std::pow(brightness, h - 1);
    return env.At(t) * v * 0.45;
  };
}

std::function<double(double)> Bubble(double frequency, double seconds) {
  return [=](double t) {
    if (t >= seconds) return 0.0;
    // The pitch is the slope of the phase, frequency * (1 + 1.8 * t² / seconds²), so it climbs to
    // 2.8 times the start by the end.
    const double phase = TAU * frequency * (t + 0.6 * t * t * t / (seconds * seconds));
    // The last factor reaches 0 at the end, where the exponential alone would leave a step.
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / (seconds * 0.35)) * (1 - t / seconds);
    return env * std::sin(phase);
  };
}

std::function<double(double)> Flute(double frequency, Envelope env, uint32_t seed) {
  return [=](double t) {
    // Vibrato sets in after 0.25 s and is full at 0.55 s, so short notes stay straight.
    const double vibrato = 0.004 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3)) * std::sin(TAU * 5.2 * t);
    // Dividing by the 5.2 Hz rate turns the phase swing into a pitch swing of 0.4 percent, about
    // 3.5 Hz at 880 Hz.
    const double phase = TAU * frequency * t + frequency * vibrato / 5.2;
    const double tone = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
    const double breath = 0.06 * VoiceNoise(seed, t) * std::exp(-t / 0.08);
    return env.At(t) * (tone + breath);
  };
}

std::function<double(double)> Pad(double frequency, Envelope env) {
  return [=](double t) {
    double v = 0;
    // Three slightly detuned copies beat slowly against each other, at 440 Hz a little under twice
    // a second.
    for (double detune : {0.996, 1.0, 1.0041}) {
      const double phase = TAU * frequency * detune * t;
      v += std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
    }
    return env.At(t) * v / 3;
  };
}

std::function<double(double)> Knock(double frequency, std::initializer_list<double> ratios, double decay,
                                    uint32_t seed) {
  // An initializer_list does not keep its values alive after the call, so the voice needs its own
  // copy.
  return [=, partials = std::vector<double>(ratios)](double t) {
    double v = 0, level = 1, partialDecay = decay;
    // Each further partial is quieter and shorter by 0.6: a decay of 0.3 s is followed by 0.18 s
    // and 0.108 s.
    for (double ratio : partials) {
      v += level * std::sin(TAU * frequency * ratio * t) * std::exp(-t / partialDecay);
      level *= 0.6;
      partialDecay *= 0.6;
    }
    // Two milliseconds of fading noise make the contact of the strike.
    const double click = t < 0.002 ? VoiceNoise(seed, t) * (1 - t / 0.002) : 0;
    return std::min(1.0, t / 0.0005) * v + 0.5 * click;
  };
}

}  // namespace synth
