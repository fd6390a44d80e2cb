/*
 * Passes a particle hit on to the parent object's Water as a splash at this trigger's x, and drops
 * it when there is none.
 */
#include "game/stage/WaterDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/stage/Water.h"

void WaterDetector::OnParticleCollision(engine::GameObject& emitter) {
  engine::GameObject* parent = gameObject()->parent();
  Water* water = parent ? parent->GetComponent<Water>() : nullptr;
  if (!water) return;
  engine::Vec3 at = transform()->position();
  water->Splash(at.x, (at - emitter.transform()->position()).Length());
}
