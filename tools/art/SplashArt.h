#pragma once
// The start-up screens' own picture: "UI/splash_logo", 512 × 512, a round
// flask half full of sky-blue liquid with a cork and bubbles.
#include <vector>

#include "tools/art/ArtJobs.h"

namespace art {

std::vector<ArtJob> SplashArtJobs();

}  // namespace art
