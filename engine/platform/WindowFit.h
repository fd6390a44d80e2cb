#pragma once
// Window sizes against the part of the display a window may use.

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The wanted size when it fits the area; else the largest size of the same
// shape that does. An unknown (empty) area leaves the wanted size.
PixelSize FitInside(PixelSize wanted, PixelSize area);

}  // namespace engine
