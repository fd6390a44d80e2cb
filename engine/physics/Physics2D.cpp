/*
 * Forwards the public physics calls to the current world's PhysicsScene, converting between Vec2
 * and Box2D's vectors and checking layer numbers on the way. The static Physics2D calls look the
 * scene up each time, so they follow a change of world. A PhysicsQuery looks it up once and keeps
 * a shared pointer, so its later calls stay with the scene it was made for.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/base/Assert.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
void CheckLayer(int layer) { ENGINE_ASSERT(layer >= 0 && layer <= 31, "physics layers are 0 to 31"); }
}  // namespace

PhysicsQuery PhysicsQuery::ForCurrentWorld() { return PhysicsQuery(PhysicsScene::ForCurrentWorld()); }

Vec2 PhysicsQuery::gravity() const {
  b2Vec2 g = scene_->world().GetGravity();
  return {g.x, g.y};
}

RaycastHit2D PhysicsQuery::Linecast(Vec2 from, Vec2 to, std::uint32_t layerMask, bool hitTriggers) const {
  return scene_->Raycast(from, to, layerMask, hitTriggers);
}

Vec2 Physics2D::gravity() {
  b2Vec2 g = PhysicsScene::ForCurrentWorld()->world().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
  b2World& world = PhysicsScene::ForCurrentWorld()->world();
  world.SetGravity({gravity.x, gravity.y});
  // Resting bodies would not notice otherwise.
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  CheckLayer(a);
  CheckLayer(b);
  // The scene is told whether two layers collide, callers say whether they ignore each other, so
  // the flag is flipped here and again in the getter.
  PhysicsScene::ForCurrentWorld()->SetLayerCollision(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  CheckLayer(a);
  CheckLayer(b);
  return !PhysicsScene::ForCurrentWorld()->ShouldCollide(a, b);
}

bool Physics2D::queriesHitTriggers() { return PhysicsScene::ForCurrentWorld()->queriesHitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsScene::ForCurrentWorld()->SetQueriesHitTriggers(hit); }
bool Physics2D::layeredSolidCasts() { return PhysicsScene::ForCurrentWorld()->layeredSolidCasts(); }
void Physics2D::SetLayeredSolidCasts(bool on) { PhysicsScene::ForCurrentWorld()->SetLayeredSolidCasts(on); }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
  float length = direction.Length();
  // A zero direction gives the ray no heading and would divide by 0 below. Written as !(distance >
  // 0), the test turns away a NaN distance as well as 0 and negative ones.
  if (length <= 0 || !(distance > 0)) return {};
  // Box2D casts segments; an endless ray is cut at a distance far beyond any stage.
  constexpr float FAR = 1e6f;
  // Dividing by the length lets callers pass a direction of any length: from (0, 0) along (3, 4)
  // with distance 10 the factor is 10 / 5 = 2 and the cast ends at (6, 8).
  Vec2 to = origin + direction * (std::min(distance, FAR) / length);
  return PhysicsScene::ForCurrentWorld()->Raycast(origin, to, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
  return PhysicsScene::ForCurrentWorld()->OverlapPoint(point, layerMask);
}

// A new collider type needs its own line here before templates can create it by name.
void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody2D>();
  ComponentRegistry::Register<BoxCollider2D>();
  ComponentRegistry::Register<CircleCollider2D>();
  ComponentRegistry::Register<EdgeCollider2D>();
  ComponentRegistry::Register<PolygonCollider2D>();
}

}  // namespace engine
