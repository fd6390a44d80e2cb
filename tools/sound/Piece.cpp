// The menu and level music: about two minutes in C major at 116 beats a
// minute, in eight sections, so that a player hears its themes come back in
// new clothes rather than one short loop over and over:
//   intro  A  A'  B  A''  C  B'  A'''  (then the intro again)
// A is the main tune over C G Am F, B a broader one over F G Em Am, C a
// quiet turn towards A minor. Each return of a theme changes its ending,
// its instrument or its accompaniment.
#include <string>

#include "tools/sound/Score.h"

namespace synth {

namespace {

constexpr std::string_view A_CHORDS = "C G Am F C G F G";
constexpr std::string_view B_CHORDS = "F G Em Am Dm G C C,G7";

constexpr std::string_view A_OPENING =
    "E5:.5 G5:.5 A5:.5 G5:.5 E5:1 C5:1 | D5:1.5 E5:.5 D5:1 B4:1 |"
    "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:1 | F5:1.5 E5:.5 D5:2 |";

}  // namespace

std::vector<Section> Piece() {
  return {
      WriteSection("Cmaj7 Fmaj7 Am7 G", "r:4 | r:4 | r:4 | r:2 G5:1 B5:1",
                   {Lead::BELL, Bass::HELD, Drums::NONE, Accompaniment::ARPEGGIO}),
      WriteSection(A_CHORDS,
                   std::string(A_OPENING) + "E5:.5 G5:.5 A5:.5 G5:.5 E5:1 G5:1 | D6:1.5 C6:.5 B5:1 G5:1 |"
                                            "A5:.5 G5:.5 F5:.5 E5:.5 D5:1 F5:1 | E5:1 D5:1 G4:2",
                   {Lead::BELL, Bass::QUARTERS, Drums::LIGHT, Accompaniment::STRUM}),
      WriteSection(A_CHORDS,
                   "E5:.5 G5:.5 A5:.5 G5:.5 E5:.5 D5:.5 C5:1 | D5:1 E5:.5 G5:.5 D5:1 B4:1 |"
                   "C5:.5 E5:.5 A5:1 B5:.5 A5:.5 E5:1 | F5:.5 G5:.5 A5:.5 F5:.5 C5:2 |"
                   "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 | B5:1 D6:1 G5:1.5 A5:.5 |"
                   "C6:1 A5:.5 F5:.5 G5:1 A5:1 | G5:1.5 F5:.5 D5:.5 B4:.5 G4:1",
                   {Lead::MARIMBA, Bass::QUARTERS, Drums::FULL, Accompaniment::STRUM, false, true}),
      WriteSection(B_CHORDS,
                   "A5:2 C6:1 A5:1 | B5:1.5 A5:.5 G5:2 | G5:1 B5:1 E5:2 | A5:1 C6:1 E6:1 C6:1 |"
                   "D6:1.5 C6:.5 A5:1 F5:1 | G5:1 A5:.5 B5:.5 D6:2 | C6:3 G5:.5 E5:.5 | C5:2 r:1 G5:1",
                   {Lead::FLUTE, Bass::HELD, Drums::HALF_TIME, Accompaniment::PAD}),
      WriteSection(A_CHORDS,
                   std::string(A_OPENING) + "G5:1 E5:.5 G5:.5 C6:1 E6:1 | D6:1 B5:.5 D6:.5 G6:2 |"
                                            "F6:.5 E6:.5 D6:.5 C6:.5 A5:1 C6:1 | B5:1 D6:1 G5:2",
                   {Lead::MARIMBA, Bass::EIGHTHS, Drums::FULL, Accompaniment::ARPEGGIO, true}),
      WriteSection("Am Em F C Dm Am Bb G",
                   "A4:1 C5:1 E5:2 | D5:1 B4:1 G4:2 | A4:1 C5:1 F5:1.5 E5:.5 | E5:3 r:1 |"
                   "F5:1 E5:1 D5:1 A4:1 | C5:1 B4:1 A4:2 | D5:1 F5:1 Bb5:1.5 A5:.5 | G5:2 B5:1 D6:1",
                   {Lead::PLUCK, Bass::HELD, Drums::NONE, Accompaniment::PAD}),
      WriteSection(B_CHORDS,
                   "A5:1 C6:.5 A5:.5 F5:1 A5:1 | B5:1 D6:1 G5:2 | B5:.5 A5:.5 G5:.5 E5:.5 G5:1 B5:1 |"
                   "C6:2 A5:1 E5:1 | F5:.5 A5:.5 D6:1 C6:.5 A5:.5 F5:1 | D5:1 G5:1 B5:1 D6:1 |"
                   "E6:1.5 D6:.5 C6:1 G5:1 | C6:2 B5:1 G5:1",
                   {Lead::FLUTE, Bass::QUARTERS, Drums::FULL, Accompaniment::ARPEGGIO, false, true}),
      WriteSection(A_CHORDS,
                   "E5:.5 G5:.5 A5:.5 G5:.5 E5:.5 G5:.5 C6:1 | B5:.5 A5:.5 G5:.5 E5:.5 D5:1 B4:1 |"
                   "C5:.5 E5:.5 A5:.5 B5:.5 C6:1 A5:1 | F5:.5 A5:.5 C6:.5 A5:.5 F5:1 E5:.5 D5:.5 |"
                   "E5:.5 G5:.5 A5:.5 G5:.5 C6:1 E6:1 | D6:2 B5:1 G5:1 |"
                   "A5:1 C6:1 F6:1 E6:.5 D6:.5 | D6:1 B5:1 G5:1 r:1",
                   {Lead::FLUTE, Bass::EIGHTHS, Drums::FULL, Accompaniment::STRUM, false, true}),
  };
}

}  // namespace synth
