#pragma once
// The measures of every clip as a table, to judge a change of sound by
// numbers as well as by ear: length, level against the music, the strongest
// frequency and how the power spreads over the bands.
#include <ostream>

namespace synth {

// Each clip as heard at `pitch`; the music always at pitch 1.
void PrintReport(std::ostream& out, double pitch);

}  // namespace synth
