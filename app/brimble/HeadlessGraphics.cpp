#include "HeadlessGraphics.h"

#include <cstdlib>
#include <utility>

#include "engine/core/World.h"

namespace {

// Mesa's llvmpipe rasterises in a pool of threads, one per core, each with
// its own stack and allocator arena; drawing the few pictures of a headless
// run on the main thread gives the same pixels. A value set by the user wins.
void DrawOnTheMainThread() { setenv("LP_NUM_THREADS", "0", 0); }

}  // namespace

HeadlessGraphics::HeadlessGraphics(engine::World& world, engine::WindowSettings pictures) {
  DrawOnTheMainThread();
  window_ = engine::Window::Open(std::move(pictures));
  graphics_ = engine::Graphics::Create(window_->sdlWindow());
  graphics_->AttachTo(world);
}

// The GL context goes before its window.
HeadlessGraphics::~HeadlessGraphics() { graphics_.reset(); }
