#pragma once
// The hint picture's pulse: its canvas group's opacity follows
// |sin(2.5 t)| of real time, about 1.26 s per beat.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

class Hint : public engine::Behaviour {
  ENGINE_COMPONENT(Hint)

 public:
  void Awake() override;
  void Update() override;

  engine::Ref<engine::CanvasGroup> group;
};
