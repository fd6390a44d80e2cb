/*
 * Renders and measures the clips in parallel, one thread a clip, then prints a table with a line
 * for each. Measure reduces a clip to a Row, and PrintReport stores the rows in clip order.
 * Printing waits for all threads, because every level is shown relative to the music's row.
 */
#include "tools/sound/Report.h"

#include <array>
#include <cmath>
#include <iomanip>
#include <string>
#include <thread>
#include <vector>

#include "tools/sound/Clips.h"
#include "tools/sound/Measure.h"

namespace synth {

namespace {

// Neighbouring edges in Hz bound a band, the last one open upwards. The headings in PrintReport
// must follow any change here.
constexpr std::array<double, 7> kBandEdges{0, 500, 1000, 2000, 4000, 8000, 1e9};

struct Row {
  double seconds, level, peak;
  std::array<double, kBandEdges.size() - 1> shares;
};

Row Measure(const Clip& clip, double pitch) {
  const Buffer buffer = RenderClip(clip);
  const Spectrum spectrum(buffer.Samples());
  // A faster pitch shortens the clip: 3 s at pitch 2 are heard in 1.5 s.
  Row row{buffer.Seconds() / pitch, spectrum.Level(pitch), spectrum.PeakFrequency(pitch), {}};
  for (size_t b = 0; b + 1 < kBandEdges.size(); ++b)
    row.shares[b] = spectrum.Share(kBandEdges[b], kBandEdges[b + 1], pitch);
  return row;
}

}  // namespace

void PrintReport(std::ostream& out, double pitch) {
  const auto& clips = Clips();
  std::vector<Row> rows(clips.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < clips.size(); ++i) {
    // `i` is copied because the loop moves on while the thread runs. `rows` already has its full
    // size, so threads write separate elements and need no lock.
    threads.emplace_back([&, i] { rows[i] = Measure(clips[i], clips[i].name == MUSIC_CLIP ? 1 : pitch); });
  }
  for (auto& thread : threads) thread.join();
  double musicLevel = 0;
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == MUSIC_CLIP) musicLevel = rows[i].level;
  }
  out << "pitch " << pitch << std::fixed << std::setprecision(1) << "; the music at pitch 1 has an A-weighted level of "
      << musicLevel << " dB against a full-scale sine\nlevel: A-weighted dB against the music; bands: % of power\n";
  out << std::left << std::setw(32) << "clip" << std::right << std::setw(8) << "seconds" << std::setw(7) << "level"
      << std::setw(8) << "peak Hz"
      << "   <500  0.5-1    1-2    2-4    4-8    >8k\n";
  for (size_t i = 0; i < clips.size(); ++i) {
    const Row& row = rows[i];
    // Levels are in dB, so the difference is a ratio to the music.
    out << std::left << std::setw(32) << clips[i].name << std::right << std::setprecision(2) << std::setw(8)
        << row.seconds << std::setprecision(1) << std::setw(7) << row.level - musicLevel << std::setprecision(0)
        << std::setw(8) << row.peak;
    for (double share : row.shares) out << std::setprecision(1) << std::setw(7) << 100 * share;
    out << "\n";
  }
}

}  // namespace synth
