// The background music: eight bars at 132 beats a minute over C, Am, F, G,
// with bass, plucked chords, a bell melody and light drums. Rendered into a
// loop buffer, so ringing notes wrap into the start and the loop has no seam.
#include <array>
#include <cmath>

#include "tools/sound/Clips.h"

namespace synth {

namespace {

constexpr double BEAT = 60.0 / 132;
constexpr int BARS = 8;

struct Chord {
  int root;                  // MIDI note of the bass
  std::array<int, 3> tones;  // chord tones for the plucks
};

constexpr std::array<Chord, 4> kProgression{{
    {48, {60, 64, 67}},  // C
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {43, {59, 62, 67}},  // G
}};

// Melody per bar as (beat, MIDI note, beats held); pentatonic, answering
// itself in the second half.
struct Note {
  double beat;
  int note;
  double length;
};
const std::array<std::vector<Note>, BARS> kMelody{{
    {{0, 76, 1}, {1, 79, 0.5}, {1.5, 76, 0.5}, {2, 74, 1}, {3, 72, 1}},
    {{0, 72, 1.5}, {1.5, 74, 0.5}, {2, 76, 2}},
    {{0, 77, 1}, {1, 76, 0.5}, {1.5, 74, 0.5}, {2, 72, 1}, {3, 69, 1}},
    {{0, 71, 1}, {1, 74, 1}, {2, 79, 2}},
    {{0, 76, 0.5}, {0.5, 79, 0.5}, {1, 84, 1}, {2, 81, 1}, {3, 79, 1}},
    {{0, 76, 1}, {1, 72, 1}, {2, 74, 0.5}, {2.5, 76, 1.5}},
    {{0, 77, 0.5}, {0.5, 81, 0.5}, {1, 79, 1}, {2, 77, 1}, {3, 76, 1}},
    {{0, 74, 1}, {1, 71, 1}, {2, 72, 2}},
}};

// Kick on beats 1 and 3, a soft clap on 2 and 4, closed hats on eighths.
void AddDrums(Buffer& music, double barStart, uint32_t seed) {
  for (int beat = 0; beat < 4; ++beat) {
    const double t = barStart + beat * BEAT;
    if (beat % 2 == 0) {
      music.Add(t, 0.3, Tone(110, 42, Envelope{0.002, 0.09, 0, 0.3}, 0));
    } else {
      music.Add(t, 0.18, [s = seed + beat](double x) { return 0.22 * VoiceNoise(s, x) * std::exp(-x / 0.045); });
    }
    for (int half = 0; half < 2; ++half) {
      music.Add(t + half * BEAT / 2, 0.05, [s = seed + 10 + beat * 2 + half](double x) {
        // The difference of neighbouring samples keeps only the hiss.
        return 0.05 * (VoiceNoise(s, x) - VoiceNoise(s, x + 1.0 / SAMPLE_RATE)) * std::exp(-x / 0.012);
      });
    }
  }
}

}  // namespace

Buffer RenderMusic() {
  Buffer music(BARS * 4 * BEAT, true);
  for (int bar = 0; bar < BARS; ++bar) {
    const double start = bar * 4 * BEAT;
    const Chord& chord = kProgression[bar % kProgression.size()];
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int note = chord.root + ((eighth % 4 == 3) ? 7 : 0);
      music.Add(start + eighth * BEAT / 2, BEAT * 0.5,
                Tone(NoteFrequency(note), NoteFrequency(note), Envelope{0.005, 0.12, 0.2, BEAT * 0.5, 0.03}, 0.3));
    }
    for (int beat = 0; beat < 4; ++beat) {
      for (size_t k = 0; k < chord.tones.size(); ++k) {
        const double when = start + beat * BEAT + k * 0.018;  // a slight strum
        music.Add(when, 0.9, Pluck(NoteFrequency(chord.tones[k]), 0.9, 100 + bar * 16 + beat * 4 + k));
      }
    }
    for (const Note& n : kMelody[bar]) {
      music.Add(start + n.beat * BEAT, n.length * BEAT + 0.6, Bell(NoteFrequency(n.note), 0.45));
    }
    AddDrums(music, start, 1000 + bar * 32);
  }
  music.LowPass(6000);
  music.Normalize(0.8);
  return music;
}

}  // namespace synth
