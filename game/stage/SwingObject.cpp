/*
 * Offsets an object from a stored rest position by a sine wave, written anew each frame.
 */
#include "game/stage/SwingObject.h"

#include <cmath>

#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SwingObject::Configure(const engine::Properties& properties) {
  amplitude = properties.Vector3("amplitude", amplitude);
  speed = properties.Float("speed", speed);
  applyPercent = properties.Float("applyPercent", applyPercent);
}

void SwingObject::OnEnable() {
  // Taken on the first enable only; a later one may come mid-swing, and its displaced position
  // would become the rest.
  if (!hasRestPosition) {
    oldPos = transform()->localPosition();
    hasRestPosition = true;
  }
}

void SwingObject::Update() {
  if (speed > 0) {
    // applyPercent scales the frequency, not the reach.
    float wave = std::sin(engine::Time::realtimeSinceStartup() * speed * applyPercent);
    transform()->SetLocalPosition(oldPos + amplitude * wave);
  } else {
    transform()->SetLocalPosition(oldPos);
  }
}
