/*
 * Reads chords and melody from text into the bars of a section. WriteSection splits both texts
 * into bars and pairs them by position; ReadChord and ReadBarNotes then read a bar's symbols,
 * sharing PitchClass for the letter and accidental. Any text that cannot be read ends the program
 * through Unreadable, so no half-read section is returned.
 */
#include "tools/sound/Score.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

namespace synth {

namespace {

// Callers rely on this not returning: they go on to use the text as if it had passed the check.
[[noreturn]] void Unreadable(std::string_view what, std::string_view text) {
  std::cerr << "brimble-sound: cannot read " << what << " \"" << text << "\"\n";
  std::abort();
}

// The parts are views into `text`, which must outlive them. Empty parts are dropped, so double
// spaces or a closing '|' add nothing.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const size_t end = text.find(separator);
    std::string_view part = text.substr(0, end);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

// "C", "Bb", "F#": the pitch class and the rest of the text after it.
int PitchClass(std::string_view& text) {
  static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') Unreadable("note", text);
  int pc = kNatural[text[0] - 'A'];
  text.remove_prefix(1);
  if (!text.empty() && (text[0] == 'b' || text[0] == '#')) {
    pc += text[0] == 'b' ? -1 : 1;
    text.remove_prefix(1);
  }
  // Adding 12 first keeps the remainder positive: Cb is -1 and becomes 11, while B# is 12 and
  // becomes 0.
  return (pc + 12) % 12;
}

Chord ReadChord(std::string_view symbol, double beat) {
  std::string_view rest = symbol;
  const int pc = PitchClass(rest);
  std::vector<int> intervals;
  if (rest == "")
    intervals = {0, 4, 7};
  else if (rest == "m")
    intervals = {0, 3, 7};
  else if (rest == "7")
    intervals = {0, 4, 7, 10};
  else if (rest == "m7")
    intervals = {0, 3, 7, 10};
  else if (rest == "maj7")
    intervals = {0, 4, 7, 11};
  else
    Unreadable("chord", symbol);
  Chord chord{beat, 36 + (pc + 12 - 4) % 12 + 4, {}};                                        // E2 up to D#3
  // Folding into one octave inverts chords so that they lie close together: C gets root 48 and
  // tones 60, 64, 55.
  for (int interval : intervals) chord.tones.push_back(55 + (pc + interval + 12 - 7) % 12);  // G3 up to F#4
  return chord;
}

std::vector<Note> ReadBarNotes(std::string_view text) {
  std::vector<Note> notes;
  double beat = 0;
  for (std::string_view word : Split(text, ' ')) {
    const size_t colon = word.find(':');
    if (colon == std::string_view::npos) Unreadable("note", word);
    const double length = std::atof(std::string(word.substr(colon + 1)).c_str());
    std::string_view name = word.substr(0, colon);
    // atof gives 0 for text that is no number, so this catches that too.
    if (length <= 0) Unreadable("note", word);
    if (name != "r") {
      const int pc = PitchClass(name);
      if (name.size() != 1 || name[0] < '0' || name[0] > '8') Unreadable("note", word);
      // E5 becomes 12 * 6 + 4 = 76. A rest adds no note but still moves the beat on.
      notes.push_back({beat, 12 * (name[0] - '0' + 1) + pc, length});
    }
    beat += length;
  }
  // The tolerance allows for decimal lengths that do not add up exactly in binary.
  if (std::abs(beat - BEATS_PER_BAR) > 1e-9) Unreadable("bar (its notes do not fill it)", text);
  return notes;
}

}  // namespace

Section WriteSection(std::string_view chords, std::string_view melody, Style style) {
  const std::vector<std::string_view> chordBars = Split(chords, ' '), melodyBars = Split(melody, '|');
  if (chordBars.size() != melodyBars.size()) Unreadable("section (chords and melody differ in bars)", chords);
  Section section{style, {}};
  for (size_t i = 0; i < chordBars.size(); ++i) {
    Bar bar;
    const std::vector<std::string_view> symbols = Split(chordBars[i], ',');
    for (size_t k = 0; k < symbols.size(); ++k) {
      // Chords share the bar evenly: two start at beats 0 and 2.
      bar.chords.push_back(ReadChord(symbols[k], static_cast<double>(k * BEATS_PER_BAR) / symbols.size()));
    }
    bar.melody = ReadBarNotes(melodyBars[i]);
    section.bars.push_back(std::move(bar));
  }
  return section;
}

}  // namespace synth
