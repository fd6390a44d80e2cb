#pragma once
// A ball of a flow pool that jumps when drops hit it.
#include "engine/core/Behaviour.h"

class Ball : public engine::Behaviour {
  ENGINE_COMPONENT(Ball)

 public:
  static constexpr float PUSH_FORCE = 10.0f;

  // Readies the ball for another use: a small random offset and size, shown.
  void Init();
  void OnParticleCollision(engine::GameObject& other) override;

  float restTime = 0;
};
