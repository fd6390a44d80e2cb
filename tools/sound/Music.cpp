// Plays the written piece (Score.h) into one loop buffer: bass, chords,
// melody and drums as each section's style asks. Ringing notes at the end
// wrap into the start, so the loop has no seam. Every voice's noise comes
// from what it plays (its note and its place in the bar), so music written
// the same sounds the same and music written differently does not.
#include <array>
#include <cmath>

#include "tools/sound/Clips.h"
#include "tools/sound/Score.h"

namespace synth {

namespace {

// The beat and bar come from Score.h as whole numbers of samples, so bars written alike start on
// the same sample grid and sound alike.
constexpr double BEAT = BEAT_SECONDS;
constexpr double BAR = BAR_SECONDS;

// The note two steps below on the C major scale.
int ThirdBelow(int note) {
  // Indexed by pitch class with C at 0. Counting down from E5 (76) passes D (74) and stops at C
  // (72), while F (65) stops at D (62), so the interval is three or four semitones as the scale
  // dictates. A note outside the scale still lands on a scale note: Bb (70) gives G (67).
  static constexpr std::array<bool, 12> kInScale{true,  false, true,  false, true,  true,
                                                 false, true,  false, true,  false, true};
  int steps = 0, below = note;
  while (steps < 2) {
    --below;
    if (kInScale[static_cast<size_t>(below % 12)]) ++steps;
  }
  return below;
}

// Where a chord of the bar stops sounding, in beats.
double ChordEnd(const Bar& bar, size_t index) {
  // For "C,G7" the first chord ends at beat 2, where the second begins, and the second at beat 4.
  return index + 1 < bar.chords.size() ? bar.chords[index + 1].beat : BEATS_PER_BAR;
}

// Turns sections into voices added to a buffer it only refers to, so the buffer must outlive it.
// Play walks bars and hands chords, melody and drums to the methods below. They all add on top of
// what is there, and the lambdas they pass get the time since their own start, not since the start
// of the piece.
class Performer {
 public:
  explicit Performer(Buffer& music) : music(music) {}

  // `start` is in seconds from the start of the piece. `fillIntoNext` changes nothing but the
  // drums of the section's last bar.
  void Play(const Section& section, double start, bool fillIntoNext) {
    for (size_t b = 0; b < section.bars.size(); ++b) {
      const Bar& bar = section.bars[b];
      const double barStart = start + static_cast<double>(b) * BAR;
      for (size_t c = 0; c < bar.chords.size(); ++c) {
        const Chord& chord = bar.chords[c];
        const double from = barStart + chord.beat * BEAT, beats = ChordEnd(bar, c) - chord.beat;
        PlayBass(section.style.bass, chord, from, beats);
        PlayChord(section.style.accompaniment, chord, from, beats);
      }
      for (const Note& note : bar.melody) PlayLead(section.style, note, barStart);
      const bool last = b + 1 == section.bars.size();
      PlayDrums(section.style.drums, barStart, last && fillIntoNext);
    }
  }

 private:
  void PlayBass(Bass bass, const Chord& chord, double from, double beats) {
    if (bass == Bass::HELD) {
      const double length = beats * BEAT;
      // Both frequencies are the same, so the tone does not glide. The envelope's length matches
      // the length added, so the release has faded out when the voice stops.
      music.Add(from, length,
                [tone = Tone(NoteFrequency(chord.root), NoteFrequency(chord.root), {0.01, 0.5, 0.55, length, 0.12},
                             0.35)](double t) { return 0.42 * tone(t); });
      return;
    }
    // A walking figure: root, fifth and octave.
    static constexpr int kQuarters[] = {0, 7, 12, 7};
    // Semitones above the root. The figure starts again at every chord: a chord of two beats in
    // eighths plays root, root, octave, root.
    static constexpr int kEighths[] = {0, 0, 12, 0, 7, 0, 12, 7};
    const bool eighths = bass == Bass::EIGHTHS;
    const double step = eighths ? BEAT / 2 : BEAT;
    // Rounded because the division may fall just under a whole number, and a plain cast would then
    // lose the last step.
    const int steps = static_cast<int>(std::lround(beats * BEAT / step));
    for (int i = 0; i < steps; ++i) {
      const int note = chord.root + (eighths ? kEighths[i % 8] : kQuarters[i % 4]);
      // The last tenth of the step stays silent, so repeated notes are heard apart.
      const double length = step * 0.9;
      music.Add(from + i * step, length,
                [tone = Tone(NoteFrequency(note), NoteFrequency(note), {0.006, 0.15, 0.35, length, 0.03}, 0.3)](
                    double t) { return 0.4 * tone(t); });
    }
  }

  void PlayPad(const Chord& chord, double from, double beats, double level) {
    // The extra 0.3 s equals the release, so the pad starts to fade just where the next chord
    // begins to swell, and the two cross over.
    const double length = beats * BEAT + 0.3;
    for (int note : chord.tones) {
      music.Add(from, length, [pad = Pad(NoteFrequency(note), {0.25, 1.5, 0.7, length, 0.3}), level](double t) {
        return level * pad(t);
      });
    }
  }

  void PlayChord(Accompaniment style, const Chord& chord, double from, double beats) {
    if (style == Accompaniment::PAD) {
      PlayPad(chord, from, beats, 0.11);
      return;
    }
    if (style == Accompaniment::ARPEGGIO) {
      PlayPad(chord, from, beats, 0.05);
      // Up and down the chord with its root an octave higher on top.
      std::vector<int> climb(chord.tones.begin(), chord.tones.begin() + 3);
      // Only root, third and fifth are climbed, so a seventh sounds in the pad alone. They stand
      // in chord order, not sorted by pitch: a C chord gives 60, 64, 55 and then 72.
      climb.push_back(chord.tones[0] + 12);
      static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 3, 2};
      const int eighths = static_cast<int>(std::lround(beats * 2));
      for (int i = 0; i < eighths; ++i) {
        const int note = climb[static_cast<size_t>(kOrder[i % 8])] + 12;
        // A pluck rings for 0.7 s, well past the next eighth about 0.26 s later, so the notes
        // overlap. The seed joins note and step, so the same note at the same step of the figure
        // is the same sound again.
        music.Add(from + i * BEAT / 2, 0.7,
                  [pluck = Pluck(NoteFrequency(note), 0.7, static_cast<uint32_t>(note * 8 + i % 8))](double t) {
                    return 0.3 * pluck(t);
                  });
      }
      return;
    }
    // Strummed on every beat, the back beats stronger.
    const int count = static_cast<int>(std::lround(beats));
    for (int beat = 0; beat < count; ++beat) {
      // Beats count from the chord's start. A second chord in a bar starts at beat 2, so odd
      // counts still fall on the bar's back beats.
      const double strength = beat % 2 ? 0.34 : 0.24;
      for (size_t k = 0; k < chord.tones.size(); ++k) {
        const int note = chord.tones[k];
        // The strings follow one another by 16 ms, so the last of four tones sounds 48 ms after
        // the first.
        music.Add(from + beat * BEAT + static_cast<double>(k) * 0.016, 0.8,
                  [pluck = Pluck(NoteFrequency(note), 0.8, static_cast<uint32_t>(note * 8 + beat)),
                   strength](double t) { return strength * pluck(t); });
      }
    }
  }

  void PlayLead(const Style& style, const Note& note, double barStart) {
    const double when = barStart + note.beat * BEAT, held = note.length * BEAT;
    Voice(style.lead, note.note, when, held, 1.0);
    if (style.harmony) Voice(style.lead, ThirdBelow(note.note), when, held, 0.45);
    // Shorter notes get no bell, as its tail of 0.8 s would blur a quick run.
    if (style.descant && note.length >= 1) {
      music.Add(when, held + 0.8,
                [bell = Bell(NoteFrequency(note.note + 12), 0.35)](double t) { return 0.16 * bell(t); });
    }
  }

  void Voice(Lead lead, int note, double when, double held, double level) {
    // Sections start on whole bars, so the remainder by 16 is the sixteenth within the bar,
    // whichever bar it is. E5 (76) at beat 2.5 is sixteenth 10 and gets seed 76 * 16 + 10 = 1226.
    const auto seed = static_cast<uint32_t>(note * 16 + std::lround(when / BEAT * 4) % 16);
    switch (lead) {
      case Lead::BELL:
        music.Add(when, held + 0.6,
                  [bell = Bell(NoteFrequency(note), 0.45), level](double t) { return 0.62 * level * bell(t); });
        break;
      case Lead::FLUTE:
        music.Add(when, held + 0.15,
                  [flute = Flute(NoteFrequency(note), {0.04, 0.9, 0.75, held + 0.15, 0.12}, seed), level](double t) {
                    return 0.34 * level * flute(t);
                  });
        break;
      case Lead::MARIMBA:
        // A struck bar cannot be held, so this voice lasts 0.9 s whatever the note's length.
        music.Add(when, 0.9, [bar = Knock(NoteFrequency(note), {1, 3.93, 9.2}, 0.3, seed), level](double t) {
          return 0.5 * level * bar(t);
        });
        break;
      case Lead::PLUCK:
        music.Add(when, held + 0.5, [pluck = Pluck(NoteFrequency(note), held + 0.5, seed), level](double t) {
          return 1.8 * level * pluck(t);
        });
        break;
    }
  }

  // A pure sine that falls from 110 to 42 Hz; with a sustain of 0 it dies away by itself.
  void Kick(double when) { music.Add(when, 0.3, Tone(110, 42, {0.002, 0.09, 0, 0.3}, 0)); }
  void Clap(double when, uint32_t seed, double level) {
    music.Add(when, 0.18, [seed, level](double x) { return level * VoiceNoise(seed, x) * std::exp(-x / 0.045); });
  }
  void Hat(double when, uint32_t seed, double level, double decay) {
    // After five decay times less than one percent of the level is left, so the cut at the end is
    // not heard.
    music.Add(when, decay * 5, [seed, level, decay](double x) {
      // The difference of neighbouring samples keeps only the hiss.
      return level * (VoiceNoise(seed, x) - VoiceNoise(seed, x + 1.0 / SAMPLE_RATE)) * std::exp(-x / decay);
    });
  }

  void PlayDrums(Drums drums, double barStart, bool fill) {
    if (drums == Drums::NONE) return;
    for (int eighth = 0; eighth < 2 * BEATS_PER_BAR; ++eighth) {
      const double when = barStart + eighth * BEAT / 2;
      const int beat = eighth / 2;
      const bool onBeat = eighth % 2 == 0;
      // The seed depends on the eighth alone, so a drum pattern sounds the same in every bar. The
      // offsets added below keep claps and extra hats off the seeds of the main hats, 1000 to
      // 1007.
      const auto seed = static_cast<uint32_t>(1000 + eighth);
      if (fill && beat == BEATS_PER_BAR - 1) {
        // A roll of claps into the next section.
        for (int sixteenth = 0; sixteenth < 2; ++sixteenth) {
          // The four claps grow through 0.08, 0.12, 0.16 and 0.20.
          Clap(when + sixteenth * BEAT / 4, seed + 50 + sixteenth, 0.08 + 0.04 * (eighth % 2 * 2 + sixteenth));
        }
        // The roll replaces the usual pattern for the whole last beat.
        continue;
      }
      switch (drums) {
        case Drums::LIGHT:
          if (onBeat && beat % 2 == 0) Kick(when);
          Hat(when, seed, onBeat ? 0.035 : 0.05, 0.012);
          break;
        case Drums::FULL:
          if (onBeat && beat % 2 == 0) Kick(when);
          // An extra kick on the off-beat after the third beat.
          if (eighth == 5) Kick(when);
          if (onBeat && beat % 2 == 1) Clap(when, seed + 20, 0.22);
          // The bar's last hat decays five times slower and rings over the bar line.
          Hat(when, seed, eighth == 7 ? 0.06 : (onBeat ? 0.04 : 0.06), eighth == 7 ? 0.06 : 0.012);
          break;
        case Drums::HALF_TIME:
          if (eighth == 0) Kick(when);
          if (eighth == 4) Clap(when, seed + 20, 0.16);
          Hat(when, seed, 0.03, 0.01);
          // Together with the hat on the eighth this gives a hat on every sixteenth.
          Hat(when + BEAT / 4, seed + 40, 0.02, 0.008);
          break;
        case Drums::NONE: break;
      }
    }
  }

  Buffer& music;
};

}  // namespace

Buffer RenderMusic() {
  const std::vector<Section> piece = Piece();
  size_t bars = 0;
  for (const Section& section : piece) bars += section.bars.size();
  // The buffer holds exactly the written bars and is a loop, so tails past its end are added at
  // its start.
  Buffer music(static_cast<double>(bars) * BAR, true);
  Performer performer(music);
  double start = 0;
  for (size_t s = 0; s < piece.size(); ++s) {
    // The last section looks ahead to the first, which has no drums, so the piece does not roll
    // into its own restart. A section without drums plays no fill either, whatever follows it.
    const Section& next = piece[(s + 1) % piece.size()];
    performer.Play(piece[s], start, next.style.drums != Drums::NONE);
    start += static_cast<double>(piece[s].bars.size()) * BAR;
  }
  // Filtering changes the peak, so it comes before Normalize, and both wait until all notes are
  // in.
  music.LowPass(7000);
  music.Normalize(0.8);
  return music;
}

}  // namespace synth
