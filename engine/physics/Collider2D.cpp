/*
 * Keeps a collider's settings in step with the shapes PhysicsScene builds from them. Enabling
 * fetches the current world's scene and joins it; disabling leaves it and drops the pointer, so
 * the other methods take a null scene_ to mean there is nothing to rebuild. Geometry and trigger
 * changes rebuild through the scene, while friction and bounciness go straight to the existing
 * fixtures.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Properties.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}

Collider2D::~Collider2D() {
  if (scene_) scene_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  scene_ = PhysicsScene::ForCurrentWorld();
  scene_->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (scene_) scene_->RemoveCollider(*this);
  scene_.reset();
}

void Collider2D::ShapeChanged() {
  if (scene_) scene_->RebuildCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* fixture : fixtures_) fixture->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* fixture : fixtures_) fixture->SetRestitution(bounciness);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  // A trigger's own body may still wait for a deferred move, so pending moves are applied first;
  // otherwise TestPoint would answer for the old position.
  if (scene_) scene_->PlaceDeferredTriggers();
  for (b2Fixture* fixture : fixtures_)
    if (fixture->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

void Collider2D::ConfigureCommon(const Properties& properties) {
  isTrigger_ = properties.Bool("isTrigger", isTrigger_);
  offset_ = properties.Vector2("offset", offset_);
  friction_ = properties.Float("friction", friction_);
  bounciness_ = properties.Float("bounciness", bounciness_);
  // The fields are assigned directly, not through the setters, so one rebuild covers them all.
  ShapeChanged();
}

}  // namespace engine
