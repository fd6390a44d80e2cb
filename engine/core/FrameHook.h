#pragma once
// A frame hook of a World that lasts as long as its owner: the hook is
// removed when the object dies. It must not outlive the World.
#include <functional>

#include "engine/core/World.h"

namespace engine {

class FrameHook {
 public:
  FrameHook(World& world, FrameStage stage, std::function<void()> run)
      : world_(world), id_(world.AddHook(stage, std::move(run))) {}
  ~FrameHook() { world_.RemoveHook(id_); }
  FrameHook(const FrameHook&) = delete;
  FrameHook& operator=(const FrameHook&) = delete;

 private:
  World& world_;
  int id_;
};

}  // namespace engine
