#pragma once
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

class Properties;

// Where content sits in its rect.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The text name of an anchor in templates ("upperLeft", "middleCenter" ...).
TextAnchor TextAnchorProperty(const Properties& properties, std::string_view key, TextAnchor fallback);
// 0, 0.5 or 1 across (x) and up (y) for the anchor.
Vec2 TextAnchorFraction(TextAnchor anchor);

}  // namespace engine
