#pragma once
// Sits on each column trigger of a Water body and turns drop hits into
// splashes of its parent: as hard as the emitter is far from the trigger,
// every hit (no rate limit). Bodies entering the trigger do nothing.
#include "engine/core/Behaviour.h"

class WaterDetector : public engine::Behaviour {
  ENGINE_COMPONENT(WaterDetector)

 public:
  void OnParticleCollision(engine::GameObject& emitter) override;
};
