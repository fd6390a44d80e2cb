#pragma once
// A label that shows the application version ("v0.1.0").
#include "engine/core/Behaviour.h"

class CVersion : public engine::Behaviour {
  ENGINE_COMPONENT(CVersion)

 public:
  void Start() override;
};
