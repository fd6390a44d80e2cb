#pragma once
// Collider2D: the shape of an object in the 2D physics world. A collider
// belongs to the nearest enabled Rigidbody2D on its object or above it; with
// none it is static and follows its transform. Triggers detect overlaps
// (OnTriggerEnter2D / Stay2D / Exit2D, sent to the TriggerReceiver
// behaviours of the collider's object and of its rigidbody's object)
// without pushing back.
//
// Geometry is in the collider's local space (its transform's scale applies)
// plus `offset`. Changing it rebuilds the shapes at once.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

class b2Fixture;
class b2Body;

namespace engine {

class Rigidbody2D;
class PhysicsScene;

// Receives a collider's shapes in collider-local units (offset applied).
class ColliderShapeSink {
 public:
  virtual ~ColliderShapeSink() = default;
  virtual void AddCircle(Vec2 center, float radius) = 0;
  // Convex, at most 8 points, either winding.
  virtual void AddConvexPolygon(std::span<const Vec2> points) = 0;
  // A closed one-sided loop that collides on the right of its direction: a
  // clockwise loop holds what is inside it.
  virtual void AddLoop(std::span<const Vec2> points) = 0;
  // An open polyline that collides on both sides.
  virtual void AddSegments(std::span<const Vec2> points) = 0;
};

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  // Restitution: 0 stops at a hit, 1 bounces back at full speed.
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The rigidbody this collider moves with; nullptr for a static collider or
  // one that is not in the physics world (disabled, inactive).
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // Whether the world point lies inside one of its solid shapes.
  bool OverlapPoint(Vec2 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

  // Describes the shapes; called whenever they are (re)built.
  virtual void CollectShapes(ColliderShapeSink& sink) const = 0;

 protected:
  Collider2D() = default;
  // A copy keeps the settings, not the physics world's objects.
  Collider2D(const Collider2D& other);
  void ConfigureCommon(const Properties& properties);
  // Rebuilds the shapes after a change of geometry.
  void ShapeChanged();

 private:
  friend class PhysicsScene;

  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  // Owned by the physics scene while the collider is in it.
  std::shared_ptr<PhysicsScene> scene_;
  Rigidbody2D* attached_ = nullptr;
  b2Body* body_ = nullptr;     // the body the fixtures are on
  b2Body* ownBody_ = nullptr;  // a static body of its own, when unattached
  std::vector<b2Fixture*> fixtures_;
  float mapping_[6] = {};          // collider-local to body-local affine the shapes were built with
  int layer_ = -1;                 // layer the fixtures were filtered with
  std::uint64_t syncedStamp_ = 0;  // newest transform stamp the shapes account for
  bool moveDeferred_ = false;      // own body not yet at deferredPosition_ (a trigger nothing can touch)
  Vec2 deferredPosition_;
};

}  // namespace engine
