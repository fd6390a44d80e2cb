/*
 * Maps an anchor's text name to its enum value, and the enum value to a pair of fractions by
 * arithmetic on its number.
 */
#include "engine/ui/TextAnchor.h"

#include "engine/ui/ContentErrors.h"

namespace engine {

TextAnchor TextAnchorProperty(const Properties& p, std::string_view key, TextAnchor fallback) {
  return EnumProperty(p, key,
                      {{"upperLeft", TextAnchor::UpperLeft},
                       {"upperCenter", TextAnchor::UpperCenter},
                       {"upperRight", TextAnchor::UpperRight},
                       {"middleLeft", TextAnchor::MiddleLeft},
                       {"middleCenter", TextAnchor::MiddleCenter},
                       {"middleRight", TextAnchor::MiddleRight},
                       {"lowerLeft", TextAnchor::LowerLeft},
                       {"lowerCenter", TextAnchor::LowerCenter},
                       {"lowerRight", TextAnchor::LowerRight}},
                      fallback);
}

Vec2 TextAnchorFraction(TextAnchor anchor) {
  int index = static_cast<int>(anchor);
  // Relies on the enum listing three anchors per row from the top: MiddleRight is 5, so column 5 %
  // 3 = 2 gives x 1 and row 5 / 3 = 1 gives y 0.5.
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine
