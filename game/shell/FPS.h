#pragma once
// The frame counter overlay of debug builds: product, version, level filter
// and the frame rate over the last 16 frames.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class FPS : public engine::Behaviour {
  ENGINE_COMPONENT(FPS)

 public:
  static constexpr int FRAMES_PER_REFRESH = 16;

  void Awake() override;
  void Start() override { Reset(); }
  void LateUpdate() override;
  void Reset();

  engine::Ref<engine::Text> label;
  int count = 0;
  float lastTime = 0;
};
