/*
 * Drives position, rotation and scale through three independent channels. Awake stores each
 * starting value and delay; each Update then lets Advance compute a channel's value and writes it
 * to the object only when Advance returns true.
 */
#include "game/stage/MovingObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Easing.h"
#include "engine/ui/RectTransform.h"

void MovingObject::Configure(const engine::Properties& p) {
  positionDelay = p.Float("positionDelay", positionDelay);
  rotationDelay = p.Float("rotationDelay", rotationDelay);
  scaleDelay = p.Float("scaleDelay", scaleDelay);
  positionDelta = p.Vector3("positionDelta", positionDelta);
  rotationDelta = p.Vector3("rotationDelta", rotationDelta);
  scaleDelta = p.Vector3("scaleDelta", scaleDelta);
  positionOscillative = p.Bool("positionOscillative", positionOscillative);
  rotationOscillative = p.Bool("rotationOscillative", rotationOscillative);
  scaleOscillative = p.Bool("scaleOscillative", scaleOscillative);
  positionDuration = p.Float("positionDuration", positionDuration);
  rotationDuration = p.Float("rotationDuration", rotationDuration);
  scaleDuration = p.Float("scaleDuration", scaleDuration);
  positionEase = p.Int("positionEase", positionEase);
  rotationEase = p.Int("rotationEase", rotationEase);
  scaleEase = p.Int("scaleEase", scaleEase);
}

void MovingObject::Awake() {
  // The delay is a negative clock: a delay of 2 starts at -2, and the channel acts once the clock
  // reaches 0.
  position = {Position(), -positionDelay};
  // fmod keeps the sign, so -450 gives -90, which the next line turns into 270.
  float angle = std::fmod(transform()->localRotation(), 360.0f);
  rotation = {{0, 0, angle < 0 ? angle + 360 : angle}, -rotationDelay};
  scale = {transform()->localScale(), -scaleDelay};
}

engine::Vec3 MovingObject::Position() const {
  if (auto* rect = GetComponent<engine::RectTransform>()) return rect->anchoredPosition3D();
  return transform()->localPosition();
}

// Must choose the same target as Position, or the base read in Awake would be in other units than
// the value written.
void MovingObject::SetPosition(engine::Vec3 value) {
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition3D(value);
  } else {
    transform()->SetLocalPosition(value);
  }
}

bool MovingObject::Advance(Channel& channel, engine::Vec3 delta, bool oscillative, float duration, int ease,
                           bool repeats, engine::Vec3& value) {
  channel.clock += engine::Time::deltaTime();
  // Leaves value unset, so the caller may use it only after a true result.
  if (channel.clock < 0 || duration <= 0) return false;
  if (oscillative) {
    // The phase comes from real time, not from the channel's clock, so the clock serves only as
    // the delay here, and a swing can begin away from its base.
    float v = std::sin(engine::Time::realtimeSinceStartup() * duration);
    // The curve shapes each half swing on its own, so the swing stays symmetric.
    float a = v > 0 ? engine::Easing::Evaluate(ease, 0, 1, v) : -engine::Easing::Evaluate(ease, 0, 1, -v);
    value = channel.base + delta * a;
  } else if (channel.clock <= duration) {
    // At clock 0.5 of a 2 second cycle the curve is read at 0.25.
    value = channel.base + delta * engine::Easing::Evaluate(ease, 0, 1, channel.clock / duration);
  } else if (repeats) {
    // With base 0 and delta 3, the first cycle ends at 3 and the next runs from 3 to 6.
    channel.base += delta;
    value = channel.base;
    channel.clock = duration - channel.clock;
  } else {
    value = channel.base + delta;
  }
  return true;
}

void MovingObject::Update() {
  engine::Vec3 value;
  if (Advance(position, positionDelta, positionOscillative, positionDuration, positionEase, true, value))
    SetPosition(value);
  if (Advance(rotation, rotationDelta, rotationOscillative, rotationDuration, rotationEase, true, value))
    transform()->SetLocalRotation(value.z);
  // The delta is added, not multiplied: scale 1 with delta 0.5 ends at 1.5 and is held there.
  if (Advance(scale, scaleDelta, scaleOscillative, scaleDuration, scaleEase, false, value))
    transform()->SetLocalScale(value);
}
