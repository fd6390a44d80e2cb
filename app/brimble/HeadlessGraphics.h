#pragma once
// The renderer of a headless run. GL (an off-screen window and its context,
// with the Mesa driver behind it) costs far more memory than the game, and a
// headless run shows only the frames it takes a picture of; so GL is opened
// for a frame that is seen and let go again in the first frame that is not,
// and the null renderer stands in between. Every drawn frame draws all its
// cameras from a cleared target, so a context made for it draws what one
// kept all along would have.
#include <memory>

#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"

namespace engine {
class World;
}

class HeadlessGraphics {
 public:
  // `pictures` is the off-screen window that pictures are drawn in.
  HeadlessGraphics(engine::World& world, engine::WindowSettings pictures);
  ~HeadlessGraphics();
  HeadlessGraphics(const HeadlessGraphics&) = delete;
  HeadlessGraphics& operator=(const HeadlessGraphics&) = delete;

 private:
  void Render();
  void OpenGl();
  void CloseGl();

  engine::World& world_;
  engine::WindowSettings pictures_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Graphics> graphics_;
  int hookId_ = -1;
};
