#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace synth {

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

double HashNoise(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x / 2147483647.5 - 1.0;
}

double Noise::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state / 2147483647.5 - 1.0;
}

double Envelope::At(double t) const {
  if (t < 0 || t >= length) return 0;
  double level = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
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
  if (loudest <= 0) return;
  const float scale = static_cast<float>(peak / loudest);
  for (float& s : samples) s *= scale;
}

void Buffer::FadeOut(double seconds) {
  const size_t count = std::min(samples.size(), static_cast<size_t>(seconds * SAMPLE_RATE));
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
    if (pass == (loop ? 1 : 0)) samples = std::move(out);
  }
}

std::function<double(double)> Tone(double f0, double f1, Envelope env, double octave) {
  return [=](double t) {
    // Phase of a linear glide: integral of f(t).
    const double k = (f1 - f0) / env.length;
    const double phase = TAU * (f0 * t + 0.5 * k * t * t);
    return env.At(t) * (std::sin(phase) + octave * std::sin(2 * phase));
  };
}

std::function<double(double)> Bell(double frequency, double decay) {
  return [=](double t) {
    constexpr double ratios[] = {1.0, 2.0, 2.76, 5.40};
    constexpr double levels[] = {1.0, 0.45, 0.3, 0.12};
    double v = 0;
    for (int i = 0; i < 4; ++i)
      v += levels[i] * std::sin(TAU * frequency * ratios[i] * t) * std::exp(-t * (1 + i) / decay);
    const double attack = std::min(1.0, t / 0.002);
    return attack * v * 0.55;
  };
}

std::function<double(double)> Pluck(double frequency, double seconds, uint32_t seed) {
  auto rendered = std::make_shared<std::vector<float>>(static_cast<size_t>(seconds * SAMPLE_RATE));
  const size_t period = std::max<size_t>(2, static_cast<size_t>(SAMPLE_RATE / frequency));
  std::vector<double> line(period);
  Noise noise(seed);
  for (double& v : line) v = noise.Next() * 0.5;
  double previous = 0;
  for (size_t i = 0; i < rendered->size(); ++i) {
    const size_t j = i % period;
    const double current = line[j];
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
    const double brightness = std::min(1.0, 0.3 + t * 4);
    double v = 0;
    for (int h = 1; h <= 8; ++h) v += std::sin(TAU * frequency * h * t) / h * std::pow(brightness, h - 1);
    return env.At(t) * v * 0.45;
  };
}

std::function<double(double)> Bubble(double frequency, double seconds) {
  return [=](double t) {
    if (t >= seconds) return 0.0;
    const double phase = TAU * frequency * (t + 0.6 * t * t * t / (seconds * seconds));
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / (seconds * 0.35)) * (1 - t / seconds);
    return env * std::sin(phase);
  };
}

}  // namespace synth
