/*
 * Shrinks a size to fit an area without changing its shape, and never enlarges it.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>

namespace engine {

PixelSize FitInside(PixelSize wanted, PixelSize area) {
  if (area.width <= 0 || area.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
  if (wanted.width <= area.width && wanted.height <= area.height) return wanted;
  // The tighter side decides: 1600x1200 in 1000x900 scales by 0.625 to 1000x750.
  const double scale =
      std::min(static_cast<double>(area.width) / wanted.width, static_cast<double>(area.height) / wanted.height);
  return {std::max(1, static_cast<int>(wanted.width * scale)), std::max(1, static_cast<int>(wanted.height * scale))};
}

}  // namespace engine
