#pragma once
// Pictures of the result, gift and daily reward screens under "UI/": the
// rays behind a finished picture, the coin counter's pill, the gift glow and
// the calendar's day tile and the panels of these screens.
#include <vector>

#include "tools/art/ArtJobs.h"

namespace art {

std::vector<ArtJob> ResultArtJobs();

}  // namespace art
