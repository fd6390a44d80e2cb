#pragma once
// Bot avatars "flag/avatar_NNN" (000 up to the count) and "flag/avatar_guest":
// opaque square pictures (they travel as JPEG text) of little animal faces,
// each a different mix of animal, fur, background and accessory.
#include <vector>

#include "tools/art/ArtJobs.h"

namespace art {

inline constexpr int AVATAR_SIZE = 128;

std::vector<ArtJob> AvatarJobs(int count);

}  // namespace art
