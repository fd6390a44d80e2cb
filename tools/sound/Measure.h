#pragma once
// Measures of a clip as a player hears it: power per frequency band, the
// strongest frequency and an A-weighted level, each at a playback pitch (the
// game plays its pour and pump loops faster or slower than they are stored),
// and the loudness frame by frame.
#include <span>
#include <vector>

namespace synth {

class Spectrum {
 public:
  // Averages the power of overlapping windowed frames over the whole clip.
  explicit Spectrum(std::span<const float> samples);

  // Share of the power heard between `low` and `high` Hz.
  double Share(double low, double high, double pitch = 1) const;
  // The frequency heard with the most power.
  double PeakFrequency(double pitch = 1) const;
  // A-weighted level in dB against a full-scale 1 kHz sine's mean square.
  double Level(double pitch = 1) const;

 private:
  double BinFrequency(size_t bin, double pitch) const;
  std::vector<double> power;  // mean square per bin, one-sided
};

// Mean-square level in dB of consecutive frames of `frameSeconds`.
std::vector<double> FrameLevels(std::span<const float> samples, double frameSeconds);

}  // namespace synth
