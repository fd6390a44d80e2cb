#pragma once
// The pump container: a time in seconds becomes a pile of balls, its child
// objects in order (ball i is child i; hidden balls are reused). It also
// shakes itself and the faucet harder as the hold goes on.
//
// With a "pileSize" (width and height in the parent's units) the container
// scales and places itself so a full pile stands in that box, ball 0 at the
// bottom centre where the object was placed, every ball at least as wide as
// the box: every level's pile then fills the same jar, however many balls its
// longest hold has, and a window the box's size shows it.
#include <string>

#include "engine/base/Math.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SwingObject;

class BallContainer : public engine::Behaviour {
  ENGINE_COMPONENT(BallContainer)

 public:
  static constexpr float BALL_DELTA_TIME = 0.021666666f;

  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  void SetMaxTime(float max);
  void SetEnlapseTime(float enlapse);
  engine::GameObject* AddChild() { return AddChildAt(numShowing); }
  engine::GameObject* AddChildAt(int i);
  void RemoveLastChild() { RemoveChildAt(numShowing - 1); }
  void RemoveChildAt(int i);
  void RemoveAllChildren();
  int GetChildCount() const { return numShowing; }
  void SetFaucet(SwingObject* f);
  void StartShake(float duration);
  void StopShake();

  float maxTime = 3.2f;
  int maxNumBall = 0;
  int numShowing = 0;
  int isIncreasing = 1;
  engine::Ref<SwingObject> faucet;
  engine::Ref<SwingObject> ball;

 private:
  engine::Sequence Shaking(float duration);
  engine::GameObject* ShowChild(int i);

  // Scales and places the pile for `maxNumBall` balls; nothing without a box.
  void FitPile();

  engine::Vec2 pileSize{};
  engine::Vec3 pileBottom{};
  std::string ballTemplatePath = "../BallTemplate";
  std::string ballPath = "..";
  engine::Ref<engine::GameObject> ballTemplate;
  engine::SequenceHandle shakeHandle;
  // How many leading balls SetEnlapseTime showed and placed, all others
  // hidden; unknown once balls are shown or hidden one by one.
  static constexpr int UNKNOWN_PILE = -1;
  int placedBalls = UNKNOWN_PILE;
};
