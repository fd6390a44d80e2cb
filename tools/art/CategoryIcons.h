#pragma once
// Category icons "CatNNNN/CatNNNN_icon": a rounded tile in the category's
// colour with a finished level picture of that category on it.
#include <vector>

#include "tools/art/ArtJobs.h"
#include "tools/art/LevelDefinition.h"

namespace art {

std::vector<ArtJob> CategoryIconJobs(const std::vector<LevelDefinition>& levels, int count);

}  // namespace art
