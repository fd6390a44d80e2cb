#pragma once
// Interface sprites under "UI/": panels, buttons, button icons, stars, crown,
// coin, gauge, hint, tutorial hand and the pour's small pieces. The list with
// sizes is in tools/art/README.md.
#include <vector>

#include "tools/art/ArtJobs.h"

namespace art {

std::vector<ArtJob> UiWidgetJobs();  // panels, buttons, gauge, pieces of the pour
std::vector<ArtJob> UiIconJobs();    // glyphs shown on buttons

}  // namespace art
