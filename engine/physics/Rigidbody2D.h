#pragma once
// Rigidbody2D: puts its object under the 2D physics world. Dynamic bodies
// are moved by the simulation and write their pose to the transform after
// every fixed step; kinematic and static ones follow their transform. Moving
// the transform of a dynamic body teleports it.
//
// Values set while the body is not in the world (object inactive) are kept
// and applied when it joins; velocity survives deactivation.
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

class b2Body;

namespace engine {

class PhysicsScene;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
  Force,   // applied over the next fixed step (newtons)
  Impulse  // an instant change of momentum
};

class Rigidbody2D : public Behaviour {
  ENGINE_COMPONENT(Rigidbody2D)

 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  // The body's mass, whatever its colliders' sizes.
  float mass() const { return mass_; }
  void SetMass(float mass);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Linear damping: the velocity shrinks by this fraction per second, roughly.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // At the centre of mass; nothing for bodies that are not dynamic.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // World position and rotation (degrees) of the body in the simulation.
  Vec2 position() const;
  float rotation() const;
  bool IsAwake() const;

  void Configure(const Properties& properties) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene;
  void ApplySettings();
  void ApplyMass();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  Vec2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  Vec2 pendingForce_;
  Vec2 pendingImpulse_;

  std::shared_ptr<PhysicsScene> scene_;
  b2Body* body_ = nullptr;
  // The pose last written to or read from the transform, to notice moves.
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  // Transform stamps (see Transform::changeStamp): the newest one taken into
  // account, and the one of the physics world's own last write.
  std::uint64_t syncedStamp_ = 0;
  std::uint64_t writtenStamp_ = 0;
  // The simulated pose last written out, so a body at rest writes nothing.
  Vec2 bodyPosition_;
  float bodyRotation_ = 0;
};

}  // namespace engine
