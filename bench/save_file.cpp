// Save and load of the player record: a fresh one and one with 1,000 level
// records, through the file (temporary file, fsync, rename) and in memory.
// Counters: the file's size in bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/nrbf/Binding.h"
#include "engine/platform/Application.h"
#include "game/record/RecordFile.h"
#include "game/record/UserData.h"

namespace {

// 20 categories of 50 levels, each level finished a few times; every level's
// start counted in the retry table, as after real play.
std::unique_ptr<UserData> PlayedRecord(bool withRetryTable) {
  auto record = std::make_unique<UserData>();
  // A fixed seed, so runs of the same build save the same record and their times and file sizes
  // can be compared.
  std::mt19937 random(7);
  for (int catId = 1; catId <= 20; ++catId) {
    record->GetCategoryInfo(catId)->unlocked = true;
    for (int levelId = 1; levelId <= 50; ++levelId) {
      // One to three finishes per level, so some levels are updated repeatedly. The last argument
      // below is true for about one call in four.
      const int finishes = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < finishes; ++i) {
        record->UpdateLevelInfo(catId, levelId, 1 + static_cast<int>(random() % 3), random() % 4 == 0);
      }
    }
  }
  if (withRetryTable) {
    // The reference matters: the counts must land in the record's own table, not in a copy. Ids 1
    // to 1000 match the 20 x 50 levels above, each with a count of 1 to 5. The accessor is called
    // only in this branch, so that records without the table do not ask for it.
    auto& retries = record->ListRetryByLevel();
    for (int realId = 1; realId <= 1000; ++realId) retries[realId] = 1 + static_cast<int>(random() % 5);
  }
  // The results are dropped, so these calls can matter only for what they leave in the record
  // before it is written.
  record->UserName();
  record->Daily_reward();
  return record;
}

// Owns a temporary folder for as long as it lives and points the application's data path there,
// away from a player's real record. The process id in the name keeps benchmarks running at the
// same time apart. The destructor deletes the folder but does not restore the path, so record
// files may be used only while an instance lives.
class DataFolder {
 public:
  DataFolder() : path_(std::filesystem::temp_directory_path() / ("brimble-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    engine::Application::SetPersistentDataPath(path_);
  }
  ~DataFolder() { std::filesystem::remove_all(path_); }

 private:
  std::filesystem::path path_;
};

// The folder is declared before the loop and outlives the size query at the end, which needs the
// last saved file still on disk.
void SaveAndLoadFile(benchmark::State& state, const UserData& record) {
  DataFolder folder;
  for (auto _ : state) {
    if (!MyUtils::SaveToFile(record, UserData::SAVED_FN)) state.SkipWithError("save failed");
    // Declared inside the loop, so every load starts from an empty pointer, and freeing the loaded
    // record is timed as well.
    std::unique_ptr<UserData> loaded;
    if (MyUtils::LoadFromFile(loaded, UserData::SAVED_FN) != MyUtils::RecordLoad::Loaded)
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(MyUtils::RecordPath(UserData::SAVED_FN)));
}

// Only the size outlives an iteration; each string is built and freed within the timed loop, so
// its allocation counts towards saving.
void Encode(benchmark::State& state, const UserData& record) {
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = engine::nrbf::WriteRecord(record, MyUtils::RECORD_LIBRARY);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["file_bytes"] = static_cast<double>(size);
}

// The bytes are encoded once before the loop, so only reading them, and freeing the result, is
// timed.
void Decode(benchmark::State& state, const UserData& record) {
  const std::string bytes = engine::nrbf::WriteRecord(record, MyUtils::RECORD_LIBRARY);
  for (auto _ : state) {
    auto loaded = engine::nrbf::ReadRecord<UserData>(bytes);
    if (!loaded) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// Memory: stream bytes only, save (record → bytes) and load (bytes → record)
// apart. File: SaveToFile + LoadFromFile, fsync included.
void BM_FreshRecord_File(benchmark::State& state) { SaveAndLoadFile(state, UserData()); }
void BM_FreshRecord_Save(benchmark::State& state) { Encode(state, UserData()); }
void BM_FreshRecord_Load(benchmark::State& state) { Decode(state, UserData()); }
// The record is built before the timed loop is entered. The temporary pointer lives until the
// whole call has returned, which keeps the reference passed on valid.
void BM_1000Levels_File(benchmark::State& state) { SaveAndLoadFile(state, *PlayedRecord(false)); }
void BM_1000Levels_Save(benchmark::State& state) { Encode(state, *PlayedRecord(false)); }
void BM_1000Levels_Load(benchmark::State& state) { Decode(state, *PlayedRecord(false)); }
// The 100,000-int retry table is written whole once it exists (400 KB).
void BM_1000LevelsAndRetryTable_File(benchmark::State& state) { SaveAndLoadFile(state, *PlayedRecord(true)); }
void BM_1000LevelsAndRetryTable_Save(benchmark::State& state) { Encode(state, *PlayedRecord(true)); }
void BM_1000LevelsAndRetryTable_Load(benchmark::State& state) { Decode(state, *PlayedRecord(true)); }

BENCHMARK(BM_FreshRecord_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreshRecord_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreshRecord_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_1000Levels_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_1000Levels_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_1000Levels_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_1000LevelsAndRetryTable_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_1000LevelsAndRetryTable_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_1000LevelsAndRetryTable_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN() so that logging to stderr is off before the first
// benchmark runs and log lines neither mix with the report nor add to the times.
int main(int argc, char** argv) {
  engine::SetLogToStderr(false);
  // Takes the library's own flags out of argc and argv, so it must come before the benchmarks are
  // run for a filter to have effect.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
