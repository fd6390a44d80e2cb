// The busiest stretch of a real pour (see PourStage.h): drops fall, the
// water surface rises and splashes, the pile shrinks and the gauge climbs.
// Logic and physics only (no renderer is installed). Reports the median and
// the worst frame over the stretch; at its end the live drops, their mean
// height, the balls of the pile, the height of the surface's body and the
// bodies of the physics world. Four pours give 720 frames, and the "max" row
// the worst of them all. bench/pour_frame_box2d does the same physics work on
// Box2D alone.
#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "PourStage.h"
#include "game/stage/BallContainer.h"

namespace {

using namespace pour_stage;

void BM_PourFrame(benchmark::State& state) {
  PourStage stage;
  PopupIngame* session = stage.session;
  FrameTimes frames;
  for (auto _ : state) {
    engine::Input::NewFrame();
    frames.Measure([&] { stage.world.Step(); });
  }
  frames.Report(state);
  if (const engine::ParticleSystem* stream = stage.Stream()) {
    double heights = 0;
    for (const engine::Particle& drop : stream->particles()) heights += drop.position.y;
    state.counters["live_drops"] = stream->particleCount();
    state.counters["mean_drop_y"] = stream->particleCount() > 0 ? heights / stream->particleCount() : 0;
  }
  state.counters["balls"] = session && session->ballContainer ? session->ballContainer->GetChildCount() : 0;
  if (const b2Body* surface = stage.SurfaceBody()) state.counters["surface_y"] = surface->GetPosition().y;
  state.counters["bodies"] = PourStage::PhysicsWorld().GetBodyCount();
}
BENCHMARK(BM_PourFrame)->Apply(TimesPourStretches);

}  // namespace

BENCHMARK_MAIN();
