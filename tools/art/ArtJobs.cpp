/*
 * Runs the picture jobs on threads that share one atomic index, so each job is taken by exactly
 * one of them. Problems gather under a mutex and are sorted at the end, because threads finish in
 * no fixed order.
 */
#include "tools/art/ArtJobs.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace art {

std::vector<std::string> RunArtJobs(const std::vector<ArtJob>& jobs, const std::filesystem::path& out) {
  std::vector<std::string> failures;
  std::mutex failuresMutex;
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      auto canvas = jobs[i].paint();
      std::vector<std::string> problems;
      if (canvas && jobs[i].check) problems = jobs[i].check(*canvas);
      // A picture that fails its check is still written.
      if (!canvas || !canvas->WritePng(out / (jobs[i].path + ".png")))
        problems.push_back(jobs[i].path + ": not written");
      if (!problems.empty()) {
        std::lock_guard lock(failuresMutex);
        for (auto& problem : problems) failures.push_back(std::move(problem));
      }
    }
  };
  // hardware_concurrency may return 0, which the clamp raises to 1: then the calling thread does
  // all the work.
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < count; ++t) threads.emplace_back(worker);
  worker();
  for (auto& thread : threads) thread.join();
  std::sort(failures.begin(), failures.end());
  return failures;
}

}  // namespace art
