#pragma once
// Screen elements as rectangles in world units, for overlap tests between
// elements under different parents.
#include "engine/base/Math.h"

namespace engine {
class RectTransform;
}

namespace MyUtils {

// From the element's world corners: the first (bottom left) gives x and y,
// the fourth the width, the second the height.
engine::Rect WorldRect(const engine::RectTransform& element);
// Whether the world rectangles overlap (touching edges do not). With
// `allowInverse`, a rectangle of negative width or height counts as the area
// it spans; without it, its edges are taken as written.
bool Overlaps(const engine::RectTransform& a, const engine::RectTransform& b, bool allowInverse = false);

}  // namespace MyUtils
