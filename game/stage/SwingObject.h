#pragma once
// Wobbles its object around the rest position: a sine of real time.
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

class SwingObject : public engine::Behaviour {
  ENGINE_COMPONENT(SwingObject)

 public:
  void Configure(const engine::Properties& properties) override;
  void OnEnable() override;
  void Update() override;

  engine::Vec3 amplitude;
  float speed = 0;  // 0 keeps the object at rest
  float applyPercent = 1;
  engine::Vec3 oldPos;

 private:
  bool hasRestPosition = false;
};
