// A frame of a PvP race with both stages pouring (see RaceStage.h) against
// the single-player pour frame of bench/pour_frame (PourStage.h), in one run
// so that the two figures are comparable. Logic and physics only. Each
// reports the median and the worst frame of 180, four times, and the live
// drops at the end (the race's of each stage, and the player's hold).
#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "PourStage.h"
#include "RaceStage.h"
#include "game/GameSetup.h"

namespace {

void BM_PourFrame(benchmark::State& state) {
  ForgetGameProcessState();
  pour_stage::PourStage stage;
  FrameTimes frames;
  for (auto _ : state) {
    engine::Input::NewFrame();
    frames.Measure([&] { stage.world.Step(); });
  }
  frames.Report(state);
  if (const engine::ParticleSystem* stream = stage.Stream()) state.counters["live_drops"] = stream->particleCount();
}
BENCHMARK(BM_PourFrame)->Apply(pour_stage::TimesPourStretches);

void BM_RaceFrame(benchmark::State& state) {
  ForgetGameProcessState();
  race_stage::RaceStage stage;
  if (!stage.match) {
    state.SkipWithError("the match screen did not open");
    return;
  }
  FrameTimes frames;
  for (auto _ : state) {
    engine::Input::NewFrame();
    frames.Measure([&] { stage.world.Step(); });
  }
  frames.Report(state);
  state.counters["player_drops"] = stage.PlayerDrops();
  state.counters["bot_drops"] = stage.BotDrops();
  state.counters["player_hold_s"] = stage.Hold();
}
BENCHMARK(BM_RaceFrame)->Apply(pour_stage::TimesPourStretches);

}  // namespace

BENCHMARK_MAIN();
