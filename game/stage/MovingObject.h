#pragma once
// Moves, turns and scales its object over time from the values it had when
// it was created. Each of the three channels waits its delay, then either
// runs once per cycle along an easing curve or swings back and forth.
// Position acts on the anchored position of a screen element (the local
// position of any other object), rotation on the angle about the view axis
// (the z of the Euler angles), scale on the local scale.
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

class MovingObject : public engine::Behaviour {
  ENGINE_COMPONENT(MovingObject)

 public:
  // Keys: position|rotation|scale + Delay, Delta ([x, y, z]), Oscillative,
  // Duration, Ease.
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Update() override;

  float positionDelay = 0, rotationDelay = 0, scaleDelay = 0;
  engine::Vec3 positionDelta, rotationDelta, scaleDelta;
  bool positionOscillative = false, rotationOscillative = false, scaleOscillative = false;
  // Seconds per cycle; when oscillating, the angular frequency. 0 switches
  // the channel off.
  float positionDuration = 0, rotationDuration = 0, scaleDuration = 0;
  int positionEase = -1, rotationEase = -1, scaleEase = -1;

 private:
  struct Channel {
    engine::Vec3 base;
    float clock = 0;
  };
  // The channel's value this frame; false while it does nothing. `repeats`:
  // after a cycle the base moves on by the delta and the cycle starts again
  // (position, rotation); otherwise the channel stays at its end (scale).
  static bool Advance(Channel& channel, engine::Vec3 delta, bool oscillative, float duration, int ease, bool repeats,
                      engine::Vec3& value);

  engine::Vec3 Position() const;
  void SetPosition(engine::Vec3 value);

  Channel position, rotation, scale;
};
