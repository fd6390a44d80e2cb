#pragma once
// A button that animates under the finger: "Touch Down" while pressed,
// "Touch Up" on release, on the animator of its own object.
#include "engine/core/Behaviour.h"

class TouchEffect : public engine::Behaviour {
  ENGINE_COMPONENT(TouchEffect)

 public:
  static constexpr const char* STATE_TOUCH_DOWN = "Touch Down";
  static constexpr const char* STATE_TOUCH_UP = "Touch Up";

  void Awake() override;
};
