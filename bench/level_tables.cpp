// Loading the shipped level tables (part of start-up) and the fill curve
// (evaluated every fixed step of a pour).
#include <benchmark/benchmark.h>

#include "engine/io/Resources.h"
#include "game/content/DataManager.h"

namespace {

void BM_LoadShippedLevelTables(benchmark::State& state) {
  for (auto _ : state) {
    engine::Resources::UnloadAll();  // read the files again each time
    DataManager::ResetInstance();
    DataManager& data = DataManager::Instance();
    data.InitCategories("easy");
    benchmark::DoNotOptimize(data.GetTotalLevel(0));
  }
  if (DataManager::Instance().GetTotalLevel(0) <= 0) state.SkipWithError("no level tables under ./assets");
}
BENCHMARK(BM_LoadShippedLevelTables)->Unit(benchmark::kMicrosecond);

void BM_GetPercentByTime(benchmark::State& state) {
  DataManager::ResetInstance();
  auto level = DataManager::Instance().GetDataLevel(1, 5);
  if (!level) {
    state.SkipWithError("no level 5 in category 1 under ./assets");
    return;
  }
  float time = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(level->GetPercentByTime(time));
    time = time > 10 ? 0 : time + 0.02f;
  }
}
BENCHMARK(BM_GetPercentByTime);

}  // namespace

BENCHMARK_MAIN();
