#pragma once
// The size of what the game draws into, in pixels: the window's drawable
// area, or the size chosen for a headless run. Positions on the screen have
// their origin at the bottom-left corner.
namespace engine {

class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 720;
  static constexpr int DEFAULT_HEIGHT = 1280;

  static int width();
  static int height();
  // Set by the window when it opens or is resized; both at least 1.
  static void SetSize(int width, int height);
};

}  // namespace engine
