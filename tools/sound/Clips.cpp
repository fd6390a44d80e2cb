/*
 * Synthesizes the game's short sound effects and lists them with the looping clips in one table.
 * Each effect layers tones, noise, bells or brass into a Buffer at given start times and
 * normalizes the result last, so the layer gains matter only relative to each other. The order of
 * calls counts: a low-pass affects what the buffer already holds, and layers added after it keep
 * their full brightness. RenderClip runs a table entry's render function and finishes the
 * one-shots. The numbers given to the noise sources are fixed and differ between effects.
 */
#include "tools/sound/Clips.h"

#include <cmath>

#include "tools/sound/PourSounds.h"

namespace synth {

namespace {

// MIDI notes used by the chimes.
constexpr int C5 = 72, E5 = 76, G5 = 79, C6 = 84, E6 = 88, G6 = 91, C7 = 96;

double Hz(int note) { return NoteFrequency(note); }

// The direction of the pitch tells the two taps apart: going on rises from 880 to 1320, going back
// falls from 700 to 440.
Buffer Tap(double f0, double f1) {
  Buffer b(0.12, false);
  b.Add(0, 0.12, Tone(f0, f1, Envelope{0.001, 0.03, 0, 0.12}, 0.2));
  // The click's linear fade reaches zero exactly where its 10 ms layer ends, so it adds no step
  // there.
  b.Add(0, 0.01, [](double t) { return 0.3 * VoiceNoise(31, t) * (1 - t / 0.01); });
  b.Normalize(0.8);
  return b;
}
Buffer TapNext() { return Tap(880, 1320); }
Buffer TapBack() { return Tap(700, 440); }

Buffer Burst() {
  Buffer b(0.9, false);
  b.Add(0, 0.9, [](double t) { return VoiceNoise(41, t) * std::exp(-t / 0.12); });
  // Filtering here dulls only the noise blast; the thump and the bubbles are added afterwards.
  b.LowPass(2500);
  b.Add(0, 0.4, Tone(140, 40, Envelope{0.002, 0.12, 0, 0.4}, 0));
  Noise noise(42);
  for (int i = 0; i < 12; ++i) {
    // The latest start plus the longest length is 0.77 s, within the 0.9 s buffer. Start, length
    // and pitch are drawn from one sequence, so an extra draw changes all bubbles after it.
    const double when = noise.Uniform(0.05, 0.7), length = noise.Uniform(0.03, 0.07);
    b.Add(when, length, [bubble = Bubble(noise.Uniform(700, 1600), length)](double t) { return 0.3 * bubble(t); });
  }
  b.Normalize(0.9);
  return b;
}

Buffer Chime(int note, double seconds) {
  Buffer b(seconds, false);
  b.Add(0, seconds, Bell(Hz(note), seconds * 0.35));
  // The second bell is an octave up, 12 semitones, quieter and 40 ms late. Its length is shortened
  // by the same 40 ms so that both layers end with the buffer.
  b.Add(0.04, seconds - 0.04, [bell = Bell(Hz(note + 12), seconds * 0.2)](double t) { return 0.3 * bell(t); });
  b.Normalize(0.8);
  return b;
}
Buffer CatchStar1() { return Chime(E6, 0.6); }
Buffer CatchStar2() { return Chime(G6, 0.6); }
Buffer CatchStar3() { return Chime(C7, 0.7); }
Buffer EffectStar1() { return Chime(C6, 1.0); }
Buffer EffectStar2() { return Chime(E6, 1.0); }
Buffer EffectStar3() { return Chime(G6, 1.1); }

Buffer Arpeggio(std::initializer_list<int> notes, double step, double ring) {
  // The last note starts one step before the sum of the steps, so it always has room to ring.
  // StarCollect has 5 notes: the buffer is 0.8 s long, the last note starts at 0.24 and ends at
  // 0.74.
  Buffer b(step * notes.size() + ring, false);
  double when = 0;
  for (int note : notes) {
    b.Add(when, ring, Bell(Hz(note), ring * 0.35));
    when += step;
  }
  b.Normalize(0.8);
  return b;
}
Buffer CatchCrown() { return Arpeggio({C6, E6, G6, C7}, 0.05, 0.6); }
Buffer StarCollect() { return Arpeggio({G5, C6, E6, G6, C7}, 0.06, 0.5); }
Buffer IngameStarCollect() { return Arpeggio({E6, C7}, 0.05, 0.3); }

// A short brass fanfare: a rising triad, then the chord held.
Buffer Fanfare(std::initializer_list<int> rising, std::initializer_list<int> chord, double hold) {
  const double step = 0.13;
  Buffer b(step * rising.size() + hold + 0.1, false);
  double when = 0;
  for (int note : rising) {
    // Each rising note lasts 1.2 steps and so overlaps the next a little, which avoids gaps
    // between them.
    b.Add(when, step * 1.2, Brass(Hz(note), Envelope{0.01, 0.2, 0.6, step * 1.2, 0.03}));
    when += step;
  }
  // Here when is the end of the rising notes. For CrownFanfare that is 4 * 0.13 = 0.52 s, and the
  // chord ends at 1.62 of 1.72 s.
  for (int note : chord) b.Add(when, hold, Brass(Hz(note), Envelope{0.02, 0.5, 0.5, hold, 0.25}));
  b.Add(when, hold, Bell(Hz(C7), 0.4));
  b.LowPass(5000);
  b.Normalize(0.85);
  return b;
}
Buffer CrownFanfare() { return Fanfare({G5 - 12, C5, E5, G5}, {C5, E5, G5, C6}, 1.1); }
Buffer ResultJingle() { return Fanfare({C5, E5}, {C5, E5, G5}, 0.8); }

Buffer Congratulation() {
  Buffer b(2.3, false);
  const int melody[] = {C5, E5, G5, C6, G5, C6};
  // Start times in seconds, one per melody note; the loop's count of 6 has to match both arrays.
  const double beats[] = {0, 0.15, 0.3, 0.45, 0.75, 0.9};
  for (int i = 0; i < 6; ++i) {
    b.Add(beats[i], 0.5, [pluck = Pluck(Hz(melody[i]), 0.5, 50 + i)](double t) { return pluck(t); });
    b.Add(beats[i], 0.6, [bell = Bell(Hz(melody[i] + 12), 0.2)](double t) { return 0.5 * bell(t); });
  }
  // The chord enters with the last melody note and ends exactly with the buffer, at 0.9 + 1.4 =
  // 2.3 s.
  for (int note : {C5, E5, G5}) b.Add(0.9, 1.4, Brass(Hz(note), Envelope{0.02, 0.6, 0.4, 1.4, 0.4}));
  Noise noise(51);
  // The bells cycle through C7 and the notes 4 and 8 semitones above it. The latest can start at
  // 1.9 s and still end at 2.3.
  for (int i = 0; i < 10; ++i) b.Add(noise.Uniform(0.9, 1.9), 0.4, Bell(Hz(C7 + (i % 3) * 4), 0.12));
  b.Normalize(0.85);
  return b;
}

// A spring: a tone wobbling around a falling pitch.
Buffer Boing() {
  Buffer b(0.9, false);
  b.Add(0, 0.9, [](double t) {
    const double f = 180 + 120 * std::exp(-t / 0.4);
    const double wobble = 40 * std::sin(TAU * 14 * t) * std::exp(-t / 0.35);
    // Dividing by the wobble rate of 14 turns a swing in frequency into one in phase, so the 40
    // means about 40 Hz either way at the start.
    const double phase = TAU * f * t + wobble / 14;
    return std::sin(phase) * std::min(1.0, t / 0.003) * std::exp(-t / 0.3);
  });
  b.Normalize(0.8);
  return b;
}

Buffer RankUp() {
  Buffer b(1.4, false);
  b.Add(0, 0.6, [](double t) { return 0.5 * VoiceNoise(61, t) * std::sin(TAU * 0.8 * t); });
  b.LowPass(3000);
  b.Add(0, 0.6, Tone(300, 1200, Envelope{0.05, 0.5, 0.6, 0.6, 0.1}, 0.2));
  // The bells enter 50 ms before the sweep ends, which leaves no hole between them.
  for (int note : {C6, E6, G6}) b.Add(0.55, 0.85, Bell(Hz(note), 0.35));
  b.Normalize(0.85);
  return b;
}

Buffer Popup() {
  Buffer b(0.16, false);
  b.Add(0, 0.16, Tone(420, 840, Envelope{0.003, 0.05, 0, 0.16}, 0.25));
  b.Normalize(0.75);
  return b;
}

// Pencil scribbles: short strokes of filtered noise.
Buffer Writing() {
  Buffer b(1.0, false);
  Noise noise(71);
  for (int i = 0; i < 7; ++i) {
    const double when = i * 0.13 + noise.Uniform(0, 0.03), length = noise.Uniform(0.06, 0.11);
    // Each stroke has its own noise number, 72 to 78, so no two strokes sound the same.
    b.Add(when, length, [length, s = 72u + i](double t) {
      // Half a sine over the stroke's length starts and ends at zero, so strokes do not click.
      const double stroke = std::sin(TAU * 0.5 * t / length);
      // Subtracting the noise one sample later weakens the low frequencies and leaves a thin
      // scratch.
      return stroke * (VoiceNoise(s, t) - VoiceNoise(s, t + 1.0 / SAMPLE_RATE));
    });
  }
  b.LowPass(5000);
  b.Normalize(0.6);
  return b;
}

// Water rising: a noise swell whose brightness climbs, and bubbles.
Buffer WaterWipeUp() {
  Buffer b(0.8, false);
  b.Add(0, 0.8, [](double t) {
    const double swell = std::sin(TAU * 0.5 * t / 0.8);
    return swell * 0.5 * VoiceNoise(81, t);
  });
  b.LowPass(1800);
  Noise noise(82);
  for (int i = 0; i < 14; ++i) {
    const double when = noise.Uniform(0.05, 0.65), length = noise.Uniform(0.03, 0.06);
    // The pitch follows the start time, from 560 for a bubble at 0.05 s to 1280 at 0.65 s, so the
    // bubbles climb as the water does.
    b.Add(when, length, [bubble = Bubble(500 + when * 1200, length)](double t) { return 0.4 * bubble(t); });
  }
  b.Normalize(0.75);
  return b;
}

}  // namespace

const std::vector<Clip>& Clips() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The names are resource names and keep their odd spellings.
  static const std::vector<Clip> kClips{
      {MUSIC_CLIP, true, RenderMusic},
      {"Water bubbling", true, WaterRunning},
      {"bubble_fill", true, PumpStrokes},
      {"UI_Tap next", false, TapNext},
      {"UI_Tap back", false, TapBack},
      {"effect_buble_burst", false, Burst},
      {"catch_star01", false, CatchStar1},
      {"catch_star02", false, CatchStar2},
      {"catch_star03", false, CatchStar3},
      {"catch_crowm", false, CatchCrown},
      {"effect_star1", false, EffectStar1},
      {"effect_star2", false, EffectStar2},
      {"effect_star3", false, EffectStar3},
      {"effect_crown_1", false, CrownFanfare},
      {"effect_winning cograstulation", false, Congratulation},
      {"effect_result_1", false, ResultJingle},
      {"Comedy effect spring 2", false, Boing},
      {"effect_star collect", false, StarCollect},
      {"effec_rankup", false, RankUp},
      {"UI_popup", false, Popup},
      {"UI_staringame_collect", false, IngameStarCollect},
      {"effect_writing", false, Writing},
      {"UI_WaterWipe_up_01", false, WaterWipeUp},
  };
  return kClips;
}

Buffer RenderClip(const Clip& clip) {
  Buffer buffer = clip.render();
  // Loops are left alone, because a fade would make a dip each time the end meets the start.
  if (!clip.loop) buffer.FadeOut(0.015);
  return buffer;
}

}  // namespace synth
