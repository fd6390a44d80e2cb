#include "HeadlessGraphics.h"

#include <malloc.h>

#include <cstdlib>
#include <utility>

#include "engine/core/World.h"

namespace {

// Mesa's llvmpipe rasterises in a pool of threads, one per core, each with
// its own stack and allocator arena; drawing the few pictures of a headless
// run on the main thread gives the same pixels. A value set by the user wins.
void DrawOnTheMainThread() { setenv("LP_NUM_THREADS", "0", 0); }

}  // namespace

HeadlessGraphics::HeadlessGraphics(engine::World& world, engine::WindowSettings pictures)
    : world_(world), pictures_(std::move(pictures)),
      graphics_(engine::Graphics::CreateNull(pictures_.width, pictures_.height)) {
  DrawOnTheMainThread();
  hookId_ = world_.AddHook(engine::FrameStage::Render, [this] { Render(); });
}

HeadlessGraphics::~HeadlessGraphics() {
  if (engine::World::CurrentOrNull() == &world_) world_.RemoveHook(hookId_);
  graphics_.reset();
}

void HeadlessGraphics::Render() {
  const bool seen = world_.FrameIsSeen();
  if (seen && !window_) OpenGl();
  if (!seen && window_) CloseGl();
  graphics_->Render();
}

void HeadlessGraphics::OpenGl() {
  graphics_.reset();
  window_ = engine::Window::Open(pictures_);
  graphics_ = engine::Graphics::Create(window_->sdlWindow());
}

void HeadlessGraphics::CloseGl() {
  graphics_.reset();
  window_.reset();
  graphics_ = engine::Graphics::CreateNull(pictures_.width, pictures_.height);
  // The driver's frames and textures were freed in the middle of the heap,
  // where the allocator would keep them for the game.
  malloc_trim(0);
}
