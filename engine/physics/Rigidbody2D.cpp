/*
 * Holds a body's settings in fields and mirrors them into a Box2D body that exists only while the
 * component is in a PhysicsScene. Setters store the value first and push it on if the body is
 * there, so they also work while disabled, and AddBody applies the stored values later. While the
 * body lives, its own velocity and pose are the current ones, and RemoveBody saves the velocity
 * back into the fields.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
// Box2D's SetMassData replaces a mass of zero or less with 1, so the set mass is kept just above
// zero.
constexpr float MIN_MASS = 0.0001f;
}  // namespace

// Velocities come through the accessors because the other's fields can be out of date while its
// body is simulated. The body and scene are not copied; the copy gets its own when enabled.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other),
      bodyType_(other.bodyType_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      freezeRotation_(other.freezeRotation_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

// After OnDisable scene_ is already null, so the body is removed only once.
Rigidbody2D::~Rigidbody2D() {
  if (scene_) scene_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  scene_ = PhysicsScene::ForCurrentWorld();
  scene_->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (scene_) scene_->RemoveBody(*this);
  scene_.reset();
}

void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetFixedRotation(freezeRotation_);
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  // Starts again from the fixtures, so that repeated calls do not scale an already scaled inertia.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  // Shapes give the mass distribution; the set mass scales it.
  if (data.mass > 0) {
    // A 2 by 1 box at density 1 has mass 2; a set mass of 6 therefore triples its inertia.
    data.I *= mass_ / data.mass;
  } else {
    // With no shapes to spread it, the mass sits at the body's origin without rotational inertia.
    data.center.SetZero();
    data.I = 0;
  }
  data.mass = mass_;
  body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                 : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody);
  // SetType recomputes the mass from the fixtures, so a body that turns dynamic needs its set mass
  // again.
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = std::max(mass, MIN_MASS);
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  ApplySettings();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  ApplySettings();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  ApplySettings();
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * DEGREES_PER_RADIAN : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond / DEGREES_PER_RADIAN);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // A force acts over the coming step, an impulse at once: 4 on a mass of 2 adds 2 to the
  // velocity. Both calls wake the body.
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter({force.x, force.y}, true);
  else
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform()->position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * DEGREES_PER_RADIAN : transform()->rotation(); }

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::Configure(const Properties& properties) {
  if (properties.Has("bodyType")) {
    std::string type = properties.String("bodyType");
    if (type == "Dynamic")
      SetBodyType(RigidbodyType2D::Dynamic);
    else if (type == "Kinematic")
      SetBodyType(RigidbodyType2D::Kinematic);
    else if (type == "Static")
      SetBodyType(RigidbodyType2D::Static);
    else
      LogWarning(properties.Context() + ": Rigidbody2D bodyType \"" + type +
                 "\" is not Dynamic, Kinematic or Static; kept the current type");
  }
  // The current value is the default, so a key left out changes nothing.
  SetMass(properties.Float("mass", mass_));
  SetGravityScale(properties.Float("gravityScale", gravityScale_));
  SetDrag(properties.Float("drag", drag_));
  SetAngularDrag(properties.Float("angularDrag", angularDrag_));
  SetFreezeRotation(properties.Bool("freezeRotation", freezeRotation_));
  if (properties.Has("velocity")) SetVelocity(properties.Vector2("velocity"));
}

}  // namespace engine
