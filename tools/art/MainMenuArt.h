#pragma once
// The main menu's big picture under "MainMenu/": a sitting cat drawn like a
// level picture, as its outline and the mask that keeps its liquid inside.
#include <vector>

#include "tools/art/ArtJobs.h"

namespace art {

std::vector<ArtJob> MainMenuArtJobs();

}  // namespace art
