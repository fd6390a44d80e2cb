#pragma once
// Physics2D: settings and queries of the current World's 2D physics. The
// simulation steps in the World's Physics hook with the fixed time step; it
// starts with the first rigidbody or collider (or the first call here).
//
// Settings belong to the World (a fresh World starts with the defaults):
// gravity (0, -9.81), every layer colliding with every layer, queries that
// hit triggers.
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "engine/base/Math.h"

namespace engine {

class Collider2D;
class PhysicsScene;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast's length
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr std::uint32_t ALL_LAYERS = 0xffffffffu;

  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);

  // Contacts between colliders on layers a and b (0..31) are made or not;
  // existing contacts are re-examined at once.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // On (the default), casts that skip triggers walk only the solid colliders
  // of the layers they look at; off, every collider. Both find the same hits.
  static bool layeredSolidCasts();
  static void SetLayeredSolidCasts(bool on);

  // The nearest collider on a layer of `layerMask` along the ray. One-sided
  // loops (polygon colliders) are hit only from their solid side.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                              std::uint32_t layerMask = ALL_LAYERS);
  static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = ALL_LAYERS);
};

// The current World's physics held for a run of queries (a particle step):
// one lookup for the run instead of one per query. Keeps the world alive.
class PhysicsQuery {
 public:
  static PhysicsQuery ForCurrentWorld();
  Vec2 gravity() const;
  // The nearest hit between two points on the layers of `layerMask`.
  RaycastHit2D Linecast(Vec2 from, Vec2 to, std::uint32_t layerMask, bool hitTriggers) const;

 private:
  explicit PhysicsQuery(std::shared_ptr<const PhysicsScene> scene) : scene_(std::move(scene)) {}
  std::shared_ptr<const PhysicsScene> scene_;
};

// Makes the physics components creatable by name for templates.
void RegisterPhysicsComponents();

}  // namespace engine
