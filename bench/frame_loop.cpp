// One frame of the engine core at a busy moment: 2,000 objects whose
// behaviours do a little work in Update, with and without 500 timed sequences
// that each resume every frame. The difference between the two, divided by
// 500, is the cost of one resumed sequence.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

constexpr int OBJECTS = 2000;
constexpr int SEQUENCES = 500;

class Spinner : public engine::Behaviour {
  ENGINE_COMPONENT(Spinner)

 public:
  std::uint64_t ticks = 0;
  std::uint64_t resumes = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }

  engine::Sequence EveryFrame() {
    for (;;) {
      benchmark::DoNotOptimize(++resumes);
      co_await engine::NextFrame();
    }
  }
};

void RunFrames(benchmark::State& state, int sequences) {
  engine::World world;
  for (int i = 0; i < OBJECTS; ++i) {
    auto* spinner = engine::GameObject::Create("object " + std::to_string(i))->AddComponent<Spinner>();
    if (i < sequences) spinner->StartSequence(spinner->EveryFrame());
  }
  world.Step();  // Start runs in the first frame
  for (auto _ : state) world.Step();
  state.counters["objects"] = OBJECTS;
  state.counters["sequences"] = sequences;
}

void BM_Frame2000Objects(benchmark::State& state) { RunFrames(state, 0); }
void BM_Frame2000Objects500Sequences(benchmark::State& state) { RunFrames(state, SEQUENCES); }

// Sequences alone: per item is the time of one resume (and re-queue).
void BM_SequenceResume(benchmark::State& state) {
  engine::World world;
  auto* owner = engine::GameObject::Create("owner")->AddComponent<Spinner>();
  for (int i = 0; i < SEQUENCES; ++i) owner->StartSequence(owner->EveryFrame());
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * SEQUENCES);
  state.counters["per_sequence"] = benchmark::Counter(
      static_cast<double>(SEQUENCES), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame2000Objects500Sequences)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SequenceResume)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
