#pragma once
// Where a UI element is on the screen, in pixels from the lower-left corner.
#include <algorithm>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

inline engine::Rect OnScreen(const engine::RectTransform& rect) {
  auto corners = rect.GetWorldCorners();
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (const engine::Vec3& corner : corners) {
    left = std::min(left, corner.x), right = std::max(right, corner.x);
    bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
  }
  return {left, bottom, right - left, top - bottom};
}

inline engine::Rect OnScreen(const engine::GameObject& element) {
  return OnScreen(*element.GetComponent<engine::RectTransform>());
}

// "[left, bottom to right, top]", for failure messages.
inline std::string Describe(const engine::Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " to " + std::to_string(r.xMax()) + ", " +
         std::to_string(r.yMax()) + "]";
}

}  // namespace testing_support
