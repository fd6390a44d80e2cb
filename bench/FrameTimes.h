#pragma once
// Wall time of single frames, reported as the counters "median_ms" and
// "worst_ms" of a benchmark. Under callgrind started with
// --collect-atstart=no only the measured frames are counted.
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <chrono>
#include <vector>

class FrameTimes {
 public:
  template <class Frame>
  void Measure(Frame&& frame) {
    auto start = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    frame();
    CALLGRIND_TOGGLE_COLLECT;
    auto end = std::chrono::steady_clock::now();
    ms_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }

  void Report(benchmark::State& state) {
    if (ms_.empty()) return;
    std::sort(ms_.begin(), ms_.end());
    state.counters["median_ms"] = ms_[ms_.size() / 2];
    state.counters["worst_ms"] = ms_.back();
  }

 private:
  std::vector<double> ms_;
};
