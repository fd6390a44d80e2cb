#pragma once
// The time one screen takes to open: its template built, laid out and drawn
// in the frame it is shown. Between openings the screen `back` is shown and
// the measured one fades out and is gone, off the clock.
#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "engine/render/Graphics.h"
#include "game/shell/Brimble.h"

// `Stage` is a BenchGame with a `graphics` renderer attached to its world.
template <class Stage>
void MeasureScreenOpening(benchmark::State& state, Stage& stage, int screen, int back) {
  constexpr int FADE_FRAMES = 30;
  FrameTimes openings;
  for (auto _ : state) {
    openings.Measure([&] {
      Brimble::instance->ShowPopup(screen);
      stage.Frames(1);
      stage.graphics->Finish();
    });
    state.PauseTiming();
    Brimble::instance->ShowPopup(back);
    stage.Frames(FADE_FRAMES);
    state.ResumeTiming();
  }
  openings.Report(state);
}
