#pragma once
// Pictures of the PvP leaderboard and ranking-up screens under "UI/": the
// rows in their styles (the player's own, first, second, third, the rest),
// the rank badges in the same styles, the leaderboard's panel, the climb's
// panel, its rank plates and its arrow.
#include <vector>

#include "tools/art/ArtJobs.h"

namespace art {

std::vector<ArtJob> LeaderboardArtJobs();

}  // namespace art
