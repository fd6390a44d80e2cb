#pragma once
// Pictures of the failure screen under "UI/", one per way a pour fails: a
// glass left short of its mark, a glass running over, the pump bursting.
#include <vector>

#include "tools/art/ArtJobs.h"

namespace art {

std::vector<ArtJob> FailureArtJobs();

}  // namespace art
