#pragma once
// A picture to produce: its resource path and how to paint it. The generator
// collects jobs from every painter and runs them on all cores.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/art/Canvas.h"

namespace art {

struct ArtJob {
  std::string path;  // resource path without extension ("UI/star")
  std::function<std::unique_ptr<Canvas>()> paint;
  // Optional content check of the painted picture; problems fail the run.
  std::function<std::vector<std::string>(Canvas&)> check;
};

// Paints and checks every job and writes "<out>/<path>.png"; returns the
// failures and content problems, sorted.
std::vector<std::string> RunArtJobs(const std::vector<ArtJob>& jobs, const std::filesystem::path& out);

}  // namespace art
