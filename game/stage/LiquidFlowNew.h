#pragma once
// A pool of balls under this object: Flow() brings one more into play, and
// balls shrunk to nothing (by their own animation) go back to the pool.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Ball;

class LiquidFlowNew : public engine::Behaviour {
  ENGINE_COMPONENT(LiquidFlowNew)

 public:
  static constexpr int MAX_LIVE_BALLS = 200;
  // A ball narrower than this is spent.
  static constexpr float SPENT_SCALE = 0.001f;

  // Keys: ballTemplate (object path relative to this object; the object must
  // carry a Ball).
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Update() override;

  // One more live ball, unless MAX_LIVE_BALLS are live already.
  void Flow();

  std::vector<engine::Ref<Ball>> listBall;
  std::vector<engine::Ref<Ball>> poolBall;

 private:
  std::string ballTemplatePath = "Ball";
  engine::Ref<Ball> ballTemplate;
};
