#pragma once
// Every picture the game ships, as jobs for the generator.
#include <vector>

#include "tools/art/ArtJobs.h"
#include "tools/art/LevelDefinition.h"

namespace art {

// Bot avatars painted at the least; the generator paints one per name when
// the bot name table lists more.
inline constexpr int DEFAULT_AVATARS = 60;
// Hand skins of the hand shop (its default numItem).
inline constexpr int HAND_SKINS = 12;
// Category icons for the master table (0) and the chapters 1..11.
inline constexpr int CATEGORY_ICONS = 12;

// Six pictures per level under "Cat0000/lv_NNNN/".
std::vector<ArtJob> LevelJobs(const std::vector<LevelDefinition>& levels);
// Category icons, avatars, faucets, liquid pictures and the UI sprites.
std::vector<ArtJob> ShippedArtJobs(const std::vector<LevelDefinition>& levels, int avatars);

}  // namespace art
