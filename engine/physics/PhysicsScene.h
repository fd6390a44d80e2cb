#pragma once
// The Box2D world behind Physics2D, one per engine World. Internal to the
// physics and fx modules: it includes Box2D, so keep it out of public headers.
//
// Lifetime: the World's Physics hook and every component in the scene hold it,
// so it outlives all of them whatever order the World tears down in.
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SolidQueryLayers.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

class PhysicsScene {
 public:
  // The scene of the current World, made (and hooked into its fixed steps)
  // on first use.
  static std::shared_ptr<PhysicsScene> ForCurrentWorld();

  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  b2World& world() { return world_; }
  const b2World& world() const { return world_; }

  // One fixed step: transforms in, simulate, poses out, trigger messages.
  void Step(float seconds);

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  // Remakes the collider's shapes (geometry or settings changed).
  void RebuildCollider(Collider2D& collider);

  bool ShouldCollide(int layerA, int layerB) const { return (collisionMask_[layerA] >> layerB) & 1u; }
  void SetLayerCollision(int a, int b, bool collide);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  // Casts that skip triggers walk only the solid colliders of the layers they
  // look at (on, the default) or Box2D's whole broad phase; both find the same hits.
  bool layeredSolidCasts() const { return layeredSolidCasts_; }
  void SetLayeredSolidCasts(bool on) { layeredSolidCasts_ = on; }

  // The nearest hit between two points on the layers of `layerMask`; triggers
  // count as queriesHitTriggers says unless told.
  RaycastHit2D Raycast(Vec2 from, Vec2 to, std::uint32_t layerMask) const {
    return Raycast(from, to, layerMask, queriesHitTriggers_);
  }
  RaycastHit2D Raycast(Vec2 from, Vec2 to, std::uint32_t layerMask, bool hitTriggers) const;
  Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask) const;

  // Static triggers that moved while no dynamic body could touch them wait
  // where they were; this puts them in place for whatever looks at them.
  void PlaceDeferredTriggers() const;

  static Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
  }

 private:
  class Filter : public b2ContactFilter {
   public:
    explicit Filter(const PhysicsScene& scene) : scene_(scene) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

   private:
    const PhysicsScene& scene_;
  };
  class Listener : public b2ContactListener {
   public:
    explicit Listener(PhysicsScene& scene) : scene_(scene) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

   private:
    PhysicsScene& scene_;
  };
  // Two colliders of which at least one is a trigger; `touching` counts
  // their touching fixture pairs, `reported` says whether Enter was sent.
  struct TriggerPair {
    Ref<Collider2D> a, b;
    int touching = 0;
    bool reported = false;
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  void CountTrigger(b2Contact* contact, int delta);
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void BuildFixtures(Collider2D& collider);
  void SyncBodiesFromTransforms(std::uint64_t syncStamp);
  void SyncColliders(std::uint64_t syncStamp);
  void WriteBackPoses();
  void DispatchTriggers();
  void RefilterAll();
  void DestroyFixtures(Collider2D& collider);
  bool AnyDynamicBody() const;
  void DeferMove(Collider2D& collider, Vec2 position);
  void PlaceDeferredMove(Collider2D& collider) const;

  b2World world_;
  Filter filter_;
  Listener listener_;
  std::uint32_t collisionMask_[32];
  bool queriesHitTriggers_ = true;
  bool layeredSolidCasts_ = true;
  SolidQueryLayers solidLayers_;
  bool deferTriggerMoves_ = false;  // this step's: no dynamic body in the world
  mutable std::vector<Collider2D*> deferredMoves_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::uint64_t layerChangesSeen_ = 0;  // GameObject::LayerChanges() at the last sync
  std::map<PairKey, TriggerPair> triggers_;
};

}  // namespace engine
