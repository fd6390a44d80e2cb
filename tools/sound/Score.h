#pragma once
// The written music: sections of bars, each bar with its chords and the
// notes of its melody, and how a section is played (which instruments, how
// busy). Melodies and chords are written as text, as a musician would:
//   melody "E5:.5 G5:.5 A5:1 r:1 | C6:4"  note name and octave (or r for a
//          rest) and its length in beats; bars are separated by '|';
//   chords "C G Am F,G7"                   one symbol a bar ("F,G7": two
//          chords, half a bar each); roots with b or #, then m, 7, m7 or maj7.
#include <string_view>
#include <vector>

#include "tools/sound/Synth.h"

namespace synth {

inline constexpr int BEATS_PER_BAR = 4;
// 116 beats a minute, with a beat of whole sixteenths of whole samples, so
// that bars written alike are played sample for sample alike.
inline constexpr int SAMPLES_PER_SIXTEENTH = static_cast<int>(60.0 / 116 * SAMPLE_RATE / 4 + 0.5);
inline constexpr double BEAT_SECONDS = 4.0 * SAMPLES_PER_SIXTEENTH / SAMPLE_RATE;
inline constexpr double BAR_SECONDS = BEAT_SECONDS * BEATS_PER_BAR;

struct Note {
  double beat;    // from the start of its bar
  int note;       // MIDI note
  double length;  // beats
};

struct Chord {
  double beat;             // from the start of its bar
  int root;                // MIDI note of its root in the bass octave
  std::vector<int> tones;  // close voicing around middle C
};

enum class Lead { BELL, FLUTE, MARIMBA, PLUCK };
enum class Bass { HELD, QUARTERS, EIGHTHS };
enum class Drums { NONE, LIGHT, FULL, HALF_TIME };
enum class Accompaniment { PAD, ARPEGGIO, STRUM };

struct Style {
  Lead lead;
  Bass bass;
  Drums drums;
  Accompaniment accompaniment;
  bool harmony = false;  // the melody doubled a third below
  bool descant = false;  // bells an octave above the melody's long notes
};

struct Bar {
  std::vector<Chord> chords;
  std::vector<Note> melody;
};

struct Section {
  Style style;
  std::vector<Bar> bars;
};

// One section from its text; the two texts must have as many bars. A bar
// whose notes do not add up to a whole bar, or an unreadable symbol, is a
// mistake in the writing and stops with a message.
Section WriteSection(std::string_view chords, std::string_view melody, Style style);

// The menu and level music, in the order it plays; it loops to its start.
std::vector<Section> Piece();

}  // namespace synth
