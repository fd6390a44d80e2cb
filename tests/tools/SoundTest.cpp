#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "testing/TestSupport.h"
#include "tools/sound/Clips.h"
#include "tools/sound/Measure.h"
#include "tools/sound/Score.h"
#include "tools/sound/Wav.h"

namespace synth {
namespace {

// Joins four bytes, lowest first, as WAV stores its numbers. The top byte is cast before the shift
// because a uint8_t promotes to int, and 128 or more moved up 24 bits would run into the sign bit.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(Wav, HeaderDescribesSixteenBitMonoPcm) {
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f};
  const std::vector<uint8_t> wav = EncodeWav(samples, 22050);
  ASSERT_EQ(wav.size(), 44 + samples.size() * 2);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF size leaves out the first eight bytes: seven samples make 44 + 14 = 58 bytes, so the
  // field holds 50.
  EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Read16(wav, 20), 1);       // PCM
  EXPECT_EQ(Read16(wav, 22), 1);       // mono
  EXPECT_EQ(Read32(wav, 24), 22050u);  // rate
  EXPECT_EQ(Read32(wav, 28), 44100u);  // bytes per second
  EXPECT_EQ(Read16(wav, 32), 2);
  EXPECT_EQ(Read16(wav, 34), 16);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(Read32(wav, 40), samples.size() * 2);
  // The values fit a scale of 32767 with rounding: 0.5 gives 16383.5 and so 16384, while -1.0
  // gives -32767, never -32768.
  const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767};  // out of range clamps
  for (size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(static_cast<int16_t>(Read16(wav, 44 + 2 * i)), expected[i]) << i;
  }
}

TEST(Wav, WritesIntoANewFolder) {
  testing_support::TempDir dir;
  const std::vector<float> samples(100, 0.25f);
  ASSERT_TRUE(WriteWav(dir / "Sounds" / "a b.wav", samples, 22050));
  const std::string file = testing_support::ReadFile(dir / "Sounds" / "a b.wav");
  const std::vector<uint8_t> expected = EncodeWav(samples, 22050);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), expected);
}

// Which clips the game needs is the sound manager's to say (its own test);
// here every clip has a name of its own.
TEST(Clips, EachClipHasItsOwnName) {
  std::set<std::string> present;
  for (const Clip& clip : Clips()) EXPECT_TRUE(present.insert(std::string(clip.name)).second) << clip.name;
  EXPECT_FALSE(present.empty());
}

struct Stats {
  double seconds, rms, peak, endLevel, seam, typicalStep;
};

// Reduces a rendering to the figures the tests compare. The buffer must hold at least two samples,
// because the ends and the list of steps are read without a check for emptiness.
Stats Measure(const Buffer& buffer) {
  const auto& s = buffer.Samples();
  Stats stats{buffer.Seconds(), 0, 0, 0, 0, 0};
  std::vector<float> steps;
  for (size_t i = 0; i < s.size(); ++i) {
    // rms carries the plain sum of squares until the root of the mean replaces it after the loop.
    stats.rms += s[i] * s[i];
    stats.peak = std::max(stats.peak, static_cast<double>(std::abs(s[i])));
    if (i > 0) steps.push_back(std::abs(s[i] - s[i - 1]));
  }
  stats.rms = std::sqrt(stats.rms / s.size());
  stats.endLevel = std::abs(s.back());
  stats.seam = std::abs(s.front() - s.back());
  std::sort(steps.begin(), steps.end());
  // Reading at the 99.9% mark keeps a few outliers from setting the limit: of 22050 sorted steps
  // it takes index 22027, with 22 at or above it.
  stats.typicalStep = steps[steps.size() * 999 / 1000];  // a step the clip itself takes
  return stats;
}

// Every clip rendered once for the checks below.
class RenderedClips : public ::testing::Test {
 protected:
  // Static, because googletest builds a new fixture object for each test but calls this once
  // before the first of them.
  static void SetUpTestSuite() {
    for (const Clip& clip : Clips()) rendered.push_back(Measure(RenderClip(clip)));
  }
  static const Stats& Of(size_t i) { return rendered[i]; }
  // Each test walks every clip; with none it would pass on nothing.
  void SetUp() override { ASSERT_FALSE(Clips().empty()); }

 private:
  static inline std::vector<Stats> rendered;
};

TEST_F(RenderedClips, AreAudibleUnclippedAndShort) {
  for (size_t i = 0; i < Clips().size(); ++i) {
    const Clip& clip = Clips()[i];
    const Stats& stats = Of(i);
    EXPECT_GT(stats.rms, 0.05) << clip.name << " is too quiet";
    EXPECT_LE(stats.peak, 0.95) << clip.name << " clips";
    EXPECT_GE(stats.seconds, 0.1) << clip.name;
    // The music is one long loop; every other clip stays short.
    EXPECT_LE(stats.seconds, clip.name == MUSIC_CLIP ? 180.0 : (clip.loop ? 16.0 : 2.5)) << clip.name;
  }
}

// A looping clip must join its end to its start without a jump larger than
// the clip's own steps; a one-shot must end in silence (no click).
TEST_F(RenderedClips, LoopsJoinAndOneShotsEndSilent) {
  int loops = 0, oneShots = 0;
  for (size_t i = 0; i < Clips().size(); ++i) {
    const Clip& clip = Clips()[i];
    const Stats& stats = Of(i);
    if (clip.loop) {
      ++loops;
      EXPECT_LE(stats.seam, stats.typicalStep) << clip.name;
    } else {
      ++oneShots;
      EXPECT_LT(stats.endLevel, 1e-3) << clip.name;
    }
  }
  EXPECT_GT(loops, 0) << "no looping clip was checked";
  EXPECT_GT(oneShots, 0) << "no one-shot was checked";
}

TEST(Clips, RenderingIsDeterministic) {
  // The short clips use every voice the music uses.
  int compared = 0;
  for (const Clip& clip : Clips()) {
    if (clip.name == MUSIC_CLIP) continue;
    EXPECT_EQ(RenderClip(clip).Samples(), RenderClip(clip).Samples()) << clip.name;
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no clip was rendered twice";
}

// The clips the game plays while the player pours, by the names the sound
// manager plays them under (its own test ties those names to the game).
const Clip& Named(std::string_view name) {
  for (const Clip& clip : Clips()) {
    if (clip.name == name) return clip;
  }
  ADD_FAILURE() << "no clip " << name;
  return Clips().front();
}
constexpr std::string_view POUR_CLIP = "Water bubbling", PUMP_CLIP = "bubble_fill";

// The pitches the game plays the two loops at: the pour from 1 to 3 as it
// runs out, the pump at 2 x the hold over the level's longest hold (a
// quarter of it already plays at half speed).
constexpr double POUR_PITCHES[] = {1, 2, 3};
constexpr double PUMP_PITCHES[] = {0.5, 1, 2};

// Clip and music, rendered once for the checks against each other.
class AgainstTheMusic : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    music = new Buffer(RenderClip(Named(MUSIC_CLIP)));
    musicLevel = Spectrum(music->Samples()).Level();
  }
  static void TearDownTestSuite() { delete music; }
  static inline Buffer* music = nullptr;
  static inline double musicLevel = 0;
};

// Loudness rises, each above `high` dB after a fall below `low` since the
// one before, in one pass of a loop (heard after a pass that sets it going).
int RisesPerLoop(const Buffer& loop, double frameSeconds, double high, double low) {
  std::vector<float> twice = loop.Samples();
  twice.insert(twice.end(), loop.Samples().begin(), loop.Samples().end());
  const std::vector<double> levels = FrameLevels(twice, frameSeconds);
  int rises = 0;
  bool armed = false;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] < low) armed = true;
    if (armed && levels[i] > high) {
      if (i >= levels.size() / 2) ++rises;
      armed = false;
    }
  }
  return rises;
}

// How regularly a loop's loudness comes back: the best correlation of its
// frame levels (floored 40 dB below the loudest) with themselves shifted by
// `minFrames` to `maxFrames`; 1 for a beat that repeats exactly.
double Regularity(std::vector<double> levels, size_t minFrames, size_t maxFrames) {
  const double floor = *std::max_element(levels.begin(), levels.end()) - 40;
  for (double& level : levels) level = std::max(level, floor);
  const double mean = std::accumulate(levels.begin(), levels.end(), 0.0) / static_cast<double>(levels.size());
  double variance = 0, best = -1;
  for (double level : levels) variance += (level - mean) * (level - mean);
  for (size_t lag = minFrames; lag <= maxFrames; ++lag) {
    double together = 0;
    for (size_t i = 0; i < levels.size(); ++i)
      together += (levels[i] - mean) * (levels[(i + lag) % levels.size()] - mean);
    best = std::max(best, together / variance);
  }
  return best;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Water, not static: little power high up even at the fastest pour, and
// many separate small bubbles standing out of a soft trickle.
TEST_F(AgainstTheMusic, PourIsGentleBubblingWater) {
  const Buffer pour = RenderClip(Named(POUR_CLIP));
  const Spectrum spectrum(pour.Samples());
  EXPECT_LT(spectrum.Share(4000, 1e9), 0.03) << "above 4 kHz as stored";
  for (double pitch : POUR_PITCHES) {
    SCOPED_TRACE("pitch " + std::to_string(pitch));
    EXPECT_LT(spectrum.Share(8000, 1e9, pitch), 0.02) << "above 8 kHz as heard";
    EXPECT_LT(spectrum.Level(pitch), musicLevel + 6) << "gentle beside the music";
    EXPECT_GT(spectrum.Level(pitch), musicLevel - 6) << "heard beside the music";
  }
  const double typical = Median(FrameLevels(pour.Samples(), 0.005));
  const int bubbles = RisesPerLoop(pour, 0.005, typical + 6, typical + 2);
  EXPECT_GE(bubbles / pour.Seconds(), 10) << bubbles << " bubbles stand out in " << pour.Seconds() << " s";
}

// The pump: a beat of strokes between 0.15 and 0.6 s apart at its own
// speed, loud and quiet by turns, louder than the music at every speed.
TEST_F(AgainstTheMusic, PumpStrokesStandOutOverTheMusic) {
  const Buffer pump = RenderClip(Named(PUMP_CLIP));
  const Spectrum spectrum(pump.Samples());
  for (double pitch : PUMP_PITCHES) {
    EXPECT_GE(spectrum.Level(pitch), musicLevel + 6) << "pitch " << pitch;
  }
  std::vector<double> levels = FrameLevels(pump.Samples(), 0.01);
  EXPECT_GT(Regularity(levels, 15, 60), 0.6) << "strokes come at a steady beat";
  std::sort(levels.begin(), levels.end());
  EXPECT_GT(levels[levels.size() * 9 / 10] - levels[levels.size() / 10], 15) << "quiet between the strokes";
}

// Long enough not to tire: two minutes before the loop starts again, and no
// four bars, wherever they start, played again as they were.
TEST_F(AgainstTheMusic, MusicPlaysTwoMinutesWithoutRepeatingFourBars) {
  ASSERT_TRUE(Named(MUSIC_CLIP).loop);
  const std::vector<float>& s = music->Samples();
  ASSERT_GE(music->Seconds(), 120.0);
  const auto bar = static_cast<size_t>(std::llround(BAR_SECONDS * SAMPLE_RATE));
  const size_t phrase = 4 * bar, bars = s.size() / bar;
  ASSERT_GE(bars, 8u);
  double closest = 1;
  size_t closestA = 0, closestB = 0;
  for (size_t a = 0; a < bars; ++a) {
    for (size_t b = a + 1; b < bars; ++b) {
      // Relative difference: about 1 for unrelated sound; bars played again
      // as written differ only by the notes still ringing into them.
      double difference = 0, energy = 0;
      for (size_t i = 0; i < phrase; ++i) {
        const double x = s[(a * bar + i) % s.size()], y = s[(b * bar + i) % s.size()];
        difference += (x - y) * (x - y);
        energy += x * x + y * y;
      }
      if (difference / energy < closest) std::tie(closest, closestA, closestB) = std::tuple(difference / energy, a, b);
    }
  }
  EXPECT_GT(closest, 0.2) << "the four bars from bar " << closestA + 1 << " come back at bar " << closestB + 1;
}

TEST(Measure, SpectrumFindsASineWhereItIsHeard) {
  Buffer sine(1.0, true);
  sine.Add(0, 1.0, [](double t) { return std::sin(TAU * 1000 * t); });
  const Spectrum spectrum(sine.Samples());
  struct Case {
    double pitch, heardAt, aWeighting;
  };
  // The A-weighting of 500 Hz, 1 kHz and 2 kHz in decibels.
  for (const Case& c : {Case{0.5, 500, -3.2}, Case{1, 1000, 0}, Case{2, 2000, 1.2}}) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    EXPECT_NEAR(spectrum.PeakFrequency(c.pitch), c.heardAt, 6 * c.pitch);
    EXPECT_GT(spectrum.Share(c.heardAt * 0.95, c.heardAt * 1.05, c.pitch), 0.99);
    EXPECT_NEAR(spectrum.Level(c.pitch), c.aWeighting, 0.2) << "a full-scale sine";
  }
  EXPECT_NEAR(Median(FrameLevels(sine.Samples(), 0.01)), 10 * std::log10(0.5), 0.01);
}

TEST(Synth, LoopBufferWrapsVoicesPastItsEnd) {
  Buffer loop(1.0, true), cut(1.0, false);
  auto one = [](double) { return 1.0; };
  // The voice runs from 0.9 s to 1.1 s in a one-second buffer, so its last 0.1 s lands on 0 to 0.1
  // s of the loop and is dropped from the cut buffer.
  loop.Add(0.9, 0.2, one);
  cut.Add(0.9, 0.2, one);
  EXPECT_FLOAT_EQ(loop.Samples()[SAMPLE_RATE / 20], 1.0f);  // 0.05 s: the wrapped tail
  EXPECT_FLOAT_EQ(cut.Samples()[SAMPLE_RATE / 20], 0.0f);
  EXPECT_FLOAT_EQ(loop.Samples()[SAMPLE_RATE * 95 / 100], 1.0f);
}

TEST(Synth, NotesAndEnvelopes) {
  // Note numbers follow MIDI: 69 is 440 Hz and twelve more doubles it. Note 60 is nine below, 440
  // * 2^(-9/12) = 261.6256.
  EXPECT_NEAR(NoteFrequency(69), 440.0, 1e-9);
  EXPECT_NEAR(NoteFrequency(81), 880.0, 1e-9);
  EXPECT_NEAR(NoteFrequency(60), 261.6256, 1e-3);
  Envelope env{0.01, 0.1, 0, 1.0, 0.02};
  // Halfway through the 0.01 s rise the level is half. The fall is exponential, so 0.1 s after the
  // peak it has dropped to 1/e.
  EXPECT_DOUBLE_EQ(env.At(0.005), 0.5);
  EXPECT_DOUBLE_EQ(env.At(0.01), 1.0);
  EXPECT_NEAR(env.At(0.11), std::exp(-1.0), 1e-9);
  EXPECT_EQ(env.At(1.0), 0.0);
  EXPECT_EQ(env.At(-0.1), 0.0);
}

}  // namespace
}  // namespace synth
