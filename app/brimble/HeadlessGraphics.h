#pragma once
// The renderer of a headless run that takes pictures: GL on an off-screen
// window of its own, opened once. The world's seen frames (those a picture
// is taken of) are drawn whole; the others draw nothing but the pictures
// cameras keep in their textures (Graphics::Render), so every picture shows
// what a window would.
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
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Graphics> graphics_;
};
