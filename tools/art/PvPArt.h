#pragma once
// Pictures of the match screen under "UI/": the badge between the two
// cards and the frame of square avatars.
#include <vector>

#include "tools/art/ArtJobs.h"

namespace art {

std::vector<ArtJob> PvPArtJobs();

}  // namespace art
