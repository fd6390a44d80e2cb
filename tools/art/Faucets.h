#pragma once
// Faucet pictures "Faucets/Faucet_NNN", one per hand skin: the pipe comes in
// from the top edge and the spout opens downwards at the bottom centre.
#include <vector>

#include "tools/art/ArtJobs.h"

namespace art {

inline constexpr int FAUCET_SIZE = 256;
// Where the liquid leaves the spout, in picture pixels.
inline constexpr double FAUCET_OUTLET_X = 128, FAUCET_OUTLET_Y = 222;

std::vector<ArtJob> FaucetJobs(int skins);

}  // namespace art
