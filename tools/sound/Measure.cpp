/*
 * Measures rendered sound so that clips can be compared by loudness and tone. Spectrum averages
 * the power of overlapping windowed frames once, in its constructor; its methods then only read
 * that table. Their pitch factor moves the bin frequencies, which answers for a clip played faster
 * or slower without a new transform. FrameLevels works on the samples directly and gives
 * unweighted levels over time.
 */
#include "tools/sound/Measure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

#include "tools/sound/Synth.h"

namespace synth {

namespace {

// Has to be a power of two for Fft.
constexpr size_t FRAME = 4096;

// Transforms in place and without scaling, so the caller divides by the size. The length must be a
// power of two.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the values in bit-reversed order, with j counting in reversed bits beside i. For n = 8,
  // index 1 trades with 4 and 3 with 6; the test i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Merges transforms of half the length into longer ones, doubling until one covers the array.
  for (size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -TAU / static_cast<double>(length));
    for (size_t start = 0; start < n; start += length) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = a[start + k], odd = a[start + k + length / 2] * w;
        a[start + k] = even + odd;
        a[start + k + length / 2] = even - odd;
        w *= step;
      }
    }
  }
}

// The A-weighting curve as a power gain, 1 at 1 kHz.
double AWeight(double f) {
  const double f2 = f * f;
  const double ra =
      12194.0 * 12194.0 * f2 * f2 /
      ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) * (f2 + 12194.0 * 12194.0));
  const double atOneKilohertz = 0.7943282347;  // +2.0 dB brings 1 kHz to 0 dB
  return (ra / atOneKilohertz) * (ra / atOneKilohertz);
}

// The floor turns silence into -200 dB instead of minus infinity.
double Decibels(double meanSquare) { return 10 * std::log10(std::max(meanSquare, 1e-20)); }

}  // namespace

Spectrum::Spectrum(std::span<const float> samples) : power(FRAME / 2 + 1, 0.0) {
  std::vector<double> window(FRAME);
  for (size_t i = 0; i < FRAME; ++i) window[i] = 0.5 - 0.5 * std::cos(TAU * static_cast<double>(i) / FRAME);
  // Mean square of the window, 0.375 here; dividing by it restores the power the window takes
  // away.
  const double windowPower = std::inner_product(window.begin(), window.end(), window.begin(), 0.0) / FRAME;
  // Short clips are padded to one frame, which the window then covers.
  std::vector<float> padded(samples.begin(), samples.end());
  if (padded.size() < FRAME) padded.resize(FRAME, 0.0f);
  // Makes up for the padding: 1024 samples fill a quarter of the frame, so their power is
  // multiplied by 4.
  const double scale = static_cast<double>(samples.size()) < FRAME ? static_cast<double>(FRAME) / samples.size() : 1;
  int frames = 0;
  std::vector<std::complex<double>> bins(FRAME);
  // Frames overlap by half, and a tail too short for a frame is left out. With 10000 samples the
  // starts are 0, 2048 and 4096.
  for (size_t start = 0; start + FRAME <= padded.size(); start += FRAME / 2, ++frames) {
    for (size_t i = 0; i < FRAME; ++i) bins[i] = padded[start + i] * window[i];
    Fft(bins);
    for (size_t k = 0; k < power.size(); ++k) {
      // Inner bins count twice for their mirrored negative frequencies; the first and last have no
      // such partner.
      const double oneSided = (k == 0 || k == FRAME / 2) ? 1 : 2;
      power[k] += oneSided * std::norm(bins[k]) / (static_cast<double>(FRAME) * FRAME * windowPower);
    }
  }
  for (double& p : power) p *= scale / frames;
}

double Spectrum::BinFrequency(size_t bin, double pitch) const {
  return pitch * static_cast<double>(bin) * SAMPLE_RATE / FRAME;
}

double Spectrum::Share(double low, double high, double pitch) const {
  double inside = 0, total = 0;
  for (size_t k = 1; k < power.size(); ++k) {
    const double f = BinFrequency(k, pitch);
    total += power[k];
    // The low bound is included and the high one is not, so adjoining bands never count a bin
    // twice. Bin 0, the constant offset, is left out of both sums.
    if (f >= low && f < high) inside += power[k];
  }
  return total > 0 ? inside / total : 0;
}

double Spectrum::PeakFrequency(double pitch) const {
  // Starts at bin 1 to ignore a constant offset.
  const auto loudest = std::max_element(power.begin() + 1, power.end());
  return BinFrequency(static_cast<size_t>(loudest - power.begin()), pitch);
}

double Spectrum::Level(double pitch) const {
  double weighted = 0;
  for (size_t k = 1; k < power.size(); ++k) weighted += power[k] * AWeight(BinFrequency(k, pitch));
  // A full-scale sine has a mean square of one half.
  return Decibels(weighted) - Decibels(0.5);
}

std::vector<double> FrameLevels(std::span<const float> samples, double frameSeconds) {
  const size_t frame = std::max<size_t>(1, static_cast<size_t>(frameSeconds * SAMPLE_RATE));
  std::vector<double> levels;
  // Only whole frames are measured, so a clip shorter than one frame gives an empty list.
  for (size_t start = 0; start + frame <= samples.size(); start += frame) {
    double sum = 0;
    for (size_t i = start; i < start + frame; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    levels.push_back(Decibels(sum / frame));
  }
  return levels;
}

}  // namespace synth
