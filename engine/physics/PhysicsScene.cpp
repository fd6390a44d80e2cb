/*
 * Keeps a Box2D world in step with the engine's transforms: a fixed step pushes moved transforms
 * into bodies and fixtures, simulates, writes the resulting poses back and then sends trigger
 * messages. Change stamps decide what gets pushed, so a pose the simulation wrote itself does not
 * come back as a teleport. A collider's shapes are mapped into the space of the body that carries
 * them, which is the nearest live rigidbody at or above it or else a static body of its own.
 * Contact callbacks only count touching pairs; messages wait until the simulation is over and the
 * bookkeeping is settled.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParentChain.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/OneSidedRays.h"
#include "engine/physics/PhysicsMessages.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerReceiver.h"

namespace engine {
namespace {

// Transforms and rigidbodies hold degrees, Box2D radians: divide by this on the way in, multiply
// on the way out.
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// Geometry closer than this is one point to Box2D (its linear slop).
constexpr float MIN_EDGE = b2_linearSlop;
// Recomputing a mapping at another world pose gives slightly different floats; without this slack
// that rounding alone would rebuild fixtures and drop their contacts.
constexpr float MAPPING_TOLERANCE = 1e-5f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// A transform's local origin and unit axes in world space.
struct WorldFrame {
  explicit WorldFrame(const Transform& t) {
    // Subtracting the origin leaves the axes with rotation and scale but no translation. An object
    // at (5, 2), turned 90 degrees and scaled by 2, gives points (5, 2), (5, 4) and (3, 2), so ex
    // = (0, 2) and ey = (-2, 0).
    Vec3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    t.TransformPoints(points);
    origin = points[0].xy();
    ex = points[1].xy() - origin;
    ey = points[2].xy() - origin;
  }
  Vec2 origin, ex, ey;
};

// Collider-local to body-local: columns (m[0], m[1]) and (m[2], m[3]), then
// the translation (m[4], m[5]).
void ComputeMapping(const WorldFrame& frame, const b2Body& body, float m[6]) {
  const b2Transform& bt = body.GetTransform();
  // b2MulT applies the inverse: the origin loses the body's translation and rotation, the axes
  // only its rotation. With an unturned body at (1, 0), an origin of (5, 2) becomes (4, 2).
  b2Vec2 o = b2MulT(bt, ToB2(frame.origin)), x = b2MulT(bt.q, ToB2(frame.ex)), y = b2MulT(bt.q, ToB2(frame.ey));
  m[0] = x.x, m[1] = x.y, m[2] = y.x, m[3] = y.y, m[4] = o.x, m[5] = o.y;
}

bool SameMapping(const float a[6], const float b[6]) {
  for (int i = 0; i < 6; ++i)
    if (std::abs(a[i] - b[i]) > MAPPING_TOLERANCE) return false;
  return true;
}

// Turns a collider's shapes into fixtures on its body.
class FixtureBuilder final : public ColliderShapeSink {
 public:
  // Holds the mapping by pointer and the rest by reference, so a builder must not outlive the
  // BuildFixtures call that makes it.
  FixtureBuilder(Collider2D& collider, b2Body& body, const float mapping[6], int layer, SolidQueryLayers& solids,
                 std::vector<b2Fixture*>& out)
      : collider_(collider), body_(body), m_(mapping), layer_(layer), solids_(solids), out_(out) {}

  void AddCircle(Vec2 center, float radius) override {
    // Box2D has no ellipses, so the longer mapped axis sets the radius: radius 0.5 under a scale
    // of (2, 3) becomes 1.5.
    float scale = std::max(std::hypot(m_[0], m_[1]), std::hypot(m_[2], m_[3]));
    b2CircleShape shape;
    shape.m_p = Map(center);
    shape.m_radius = radius * scale;
    if (shape.m_radius < MIN_EDGE) return Degenerate("circle");
    Create(shape);
  }

  void AddConvexPolygon(std::span<const Vec2> points) override {
    // The array below holds b2_maxPolygonVertices points, so the count has to be checked before
    // they are copied in.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return Degenerate("polygon");
    b2Vec2 mapped[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < points.size(); ++i) mapped[i] = Map(points[i]);
    // Box2D turns a degenerate polygon into an arbitrary box; refuse it instead.
    float area = 0;
    // The cross products add up to twice the signed area (2 for a unit square), hence the halving
    // below; a mirrored mapping makes the sum negative, hence the abs.
    for (std::size_t i = 0; i < points.size(); ++i) area += b2Cross(mapped[i], mapped[(i + 1) % points.size()]);
    b2Vec2 lower = mapped[0], upper = mapped[0];
    for (std::size_t i = 1; i < points.size(); ++i) lower = b2Min(lower, mapped[i]), upper = b2Max(upper, mapped[i]);
    // The area alone would let slivers through: with a slop of 0.005, a 10 by 0.004 strip has area
    // 0.04, well over the limit, but is flatter than two slops.
    if (std::abs(area) / 2 < MIN_EDGE * MIN_EDGE || upper.x - lower.x < 2 * MIN_EDGE ||
        upper.y - lower.y < 2 * MIN_EDGE)
      return Degenerate("polygon");
    b2PolygonShape shape;
    shape.Set(mapped, static_cast<int>(points.size()));
    Create(shape);
  }

  void AddLoop(std::span<const Vec2> points) override {
    std::vector<b2Vec2> mapped = MapDistinct(points);
    // CreateLoop joins the last point to the first by itself, so a path that repeats its start
    // must lose the repeat: a square given as five points becomes four.
    if (mapped.size() > 2 && b2DistanceSquared(mapped.front(), mapped.back()) < MIN_EDGE * MIN_EDGE) mapped.pop_back();
    if (mapped.size() < 3) return Degenerate("loop");
    // A mirroring scale turns the loop's direction; keep the solid side.
    if (m_[0] * m_[3] - m_[1] * m_[2] < 0) std::reverse(mapped.begin(), mapped.end());
    b2ChainShape shape;
    // CreateLoop copies the vertices and CreateFixture clones the shape, so both can be locals
    // here.
    shape.CreateLoop(mapped.data(), static_cast<int>(mapped.size()));
    Create(shape);
  }

  void AddSegments(std::span<const Vec2> points) override {
    std::vector<b2Vec2> mapped = MapDistinct(points);
    if (mapped.size() < 2) return Degenerate("edge");
    // Each neighbouring pair becomes a fixture of its own and the ends stay unjoined: four
    // distinct points make three fixtures.
    for (std::size_t i = 0; i + 1 < mapped.size(); ++i) {
      b2EdgeShape shape;
      shape.SetTwoSided(mapped[i], mapped[i + 1]);
      Create(shape);
    }
  }

 private:
  // The mapping (2, 0, 0, 2, 4, 1) takes the point (1, 3) to (6, 7).
  b2Vec2 Map(Vec2 p) const { return {m_[0] * p.x + m_[2] * p.y + m_[4], m_[1] * p.x + m_[3] * p.y + m_[5]}; }

  std::vector<b2Vec2> MapDistinct(std::span<const Vec2> points) const {
    std::vector<b2Vec2> mapped;
    mapped.reserve(points.size());
    for (Vec2 p : points) {
      b2Vec2 v = Map(p);
      // Compares with the last point kept, not the last one read, so a run of tiny steps is
      // thinned rather than lost: at slop 0.005, points at 0, 0.003, 0.006 and 0.009 leave 0 and
      // 0.006. Distances are taken after mapping, because a small scale can bring points together.
      if (mapped.empty() || b2DistanceSquared(mapped.back(), v) >= MIN_EDGE * MIN_EDGE) mapped.push_back(v);
    }
    return mapped;
  }

  void Create(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    // An equal density for all shapes only gives the mass distribution; Rigidbody2D::ApplyMass
    // scales the result to the set mass.
    def.density = 1;
    def.friction = collider_.friction();
    def.restitution = collider_.bounciness();
    def.isSensor = collider_.isTrigger();
    // ColliderOf casts this back in the filter, the contact listener and the queries, so it must
    // point at the Collider2D itself.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    b2Fixture* fixture = body_.CreateFixture(&def);
    solids_.Add(*fixture, layer_);
    // This list is the collider's fixtures_, which DestroyFixtures and the refilter loops walk.
    out_.push_back(fixture);
  }

  void Degenerate(const char* what) const {
    LogWarning(collider_.gameObject()->name() + ": " + std::string(collider_.TypeName()) + " has a " + what +
               " too small to collide; left out");
  }

  Collider2D& collider_;
  b2Body& body_;
  const float* m_;
  int layer_;
  SolidQueryLayers& solids_;
  std::vector<b2Fixture*>& out_;
};

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: break;
  }
  return b2_staticBody;
}

}  // namespace

// Reuses the remembered scene only while it is alive and was made for this same World. The weak
// pointer keeps nothing alive; the shared pointer captured by the hook does.
std::shared_ptr<PhysicsScene> PhysicsScene::ForCurrentWorld() {
  static std::weak_ptr<PhysicsScene> current;
  static const World* owner = nullptr;
  World& world = World::Current();
  if (auto scene = current.lock(); scene && owner == &world) return scene;
  auto scene = std::make_shared<PhysicsScene>();
  world.AddHook(FrameStage::Physics, [scene] { scene->Step(Time::fixedDeltaTime()); });
  current = scene;
  owner = &world;
  return scene;
}

PhysicsScene::PhysicsScene() : world_(b2Vec2(0, -9.81f)), filter_(*this), listener_(*this) {
  // All layers start out colliding with each other; SetLayerCollision then edits single pairs.
  std::fill(std::begin(collisionMask_), std::end(collisionMask_), Physics2D::ALL_LAYERS);
  world_.SetContactFilter(&filter_);
  world_.SetContactListener(&listener_);
}

// Members are destroyed in reverse order, so listener_ and triggers_ go before world_; taking the
// listener off first leaves the world no pointer to it.
PhysicsScene::~PhysicsScene() {
  // The b2World frees every body; components still holding pointers are gone
  // by now (they keep this scene alive).
  world_.SetContactListener(nullptr);
}

// The order matters. Bodies take their poses before colliders, whose mappings are measured against
// the body's pose, and poses are written back before the trigger messages so that callbacks read
// this step's positions.
void PhysicsScene::Step(float seconds) {
  // Stamps taken after this one are changes the next step has to see.
  const std::uint64_t syncStamp = Transform::LatestChangeStamp();
  // Box2D makes contacts only where a dynamic body takes part: without one a
  // static trigger's moves change nothing until something looks at it. The
  // water's columns ride on its surface so, and each move of them all at
  // once would put every column's proxy back into the broad phase.
  deferTriggerMoves_ = !AnyDynamicBody();
  if (!deferTriggerMoves_) PlaceDeferredTriggers();
  SyncBodiesFromTransforms(syncStamp);
  SyncColliders(syncStamp);
  world_.Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  solidLayers_.Sync();
  WriteBackPoses();
  DispatchTriggers();
}

// ---- bodies -----------------------------------------------------------------

void PhysicsScene::AddBody(Rigidbody2D& rb) {
  const Transform* t = rb.transform();
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  def.position = ToB2(t->position().xy());
  def.angle = t->rotation() / DEGREES_PER_RADIAN;
  // The stored velocities are those set before enabling or saved by the last RemoveBody, so a body
  // that is disabled and enabled again keeps its motion.
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ / DEGREES_PER_RADIAN;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_.CreateBody(&def);
  // The synced pair is what the transform reads, the body pair what Box2D holds. Starting both
  // from the same pose keeps the first step from seeing a teleport.
  rb.syncedPosition_ = rb.bodyPosition_ = t->position().xy();
  rb.syncedRotation_ = rb.bodyRotation_ = t->rotation();
  rb.syncedStamp_ = Transform::LatestChangeStamp();
  rb.ApplySettings();
  bodies_.push_back(&rb);
  // Colliders at or below it now move with it (unless a nearer body claims them).
  GameObject* owner = rb.gameObject();
  for (Collider2D* collider : std::vector<Collider2D*>(colliders_))
    if (collider->gameObject()->IsChildOf(owner)) {
      // Detach has to come first: Attach looks for a rigidbody only while attached_ is null, and
      // would otherwise leave the old static body behind.
      Detach(*collider);
      Attach(*collider);
    }
  // Attach does this for each collider it hands over, but a body without colliders needs its set
  // mass too.
  rb.ApplyMass();
}

void PhysicsScene::RemoveBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Saved while the body still exists: velocity() falls back to these fields afterwards.
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * DEGREES_PER_RADIAN;
  // Collected before detaching, because Detach clears the attached_ that identifies them.
  std::vector<Collider2D*> moved;
  for (Collider2D* collider : colliders_)
    if (collider->attached_ == &rb) moved.push_back(collider);
  for (Collider2D* collider : moved) Detach(*collider);
  // The fixtures are already gone by now. DestroyBody would free any left over and leave
  // solidLayers_ and fixtures_ with dangling pointers.
  world_.DestroyBody(rb.body_);
  rb.body_ = nullptr;
  std::erase(bodies_, &rb);
  // With body_ null, Attach passes over this rigidbody, so each collider finds the next live one
  // further up or gets a static body of its own.
  for (Collider2D* collider : moved)
    if (!collider->IsDestroyed() && collider->isActiveAndEnabled()) Attach(*collider);
}

void PhysicsScene::SyncBodiesFromTransforms(std::uint64_t syncStamp) {
  for (Rigidbody2D* rb : bodies_) {
    const Transform* t = rb->transform();
    // writtenStamp_ marks the pose WriteBackPoses set, so that the simulation's own write is not
    // read as a change from outside.
    if (t->NewestChangeInChain(t, rb->writtenStamp_) <= rb->syncedStamp_) continue;
    rb->syncedStamp_ = syncStamp;
    Vec2 position = t->position().xy();
    float rotation = t->rotation();
    // A newer stamp need not mean a new pose: a parent may have moved and come back, or only the
    // scale changed. Teleporting then would disturb the body for nothing.
    if (position == rb->syncedPosition_ && rotation == rb->syncedRotation_) continue;
    rb->body_->SetTransform(ToB2(position), rotation / DEGREES_PER_RADIAN);
    // SetTransform does not wake a sleeping body, and a dynamic one left asleep would hang at its
    // new place.
    rb->body_->SetAwake(true);
    rb->syncedPosition_ = position;
    rb->syncedRotation_ = rotation;
  }
}

void PhysicsScene::WriteBackPoses() {
  for (Rigidbody2D* rb : bodies_) {
    if (rb->bodyType_ == RigidbodyType2D::Static || !rb->body_->IsAwake()) continue;
    Transform* t = rb->transform();
    b2Vec2 p = rb->body_->GetPosition();
    float rotation = rb->body_->GetAngle() * DEGREES_PER_RADIAN;
    // A body that did not move keeps its transform's stamp, so nothing below
    // it counts as changed.
    if (p.x == rb->bodyPosition_.x && p.y == rb->bodyPosition_.y && rotation == rb->bodyRotation_) continue;
    // Kept exactly as Box2D gave them for the equality test above; the transform's own reading can
    // differ by rounding once it has gone through a parent.
    rb->bodyPosition_ = {p.x, p.y};
    rb->bodyRotation_ = rotation;
    // The simulation knows no depth, so z is carried over from the transform.
    t->SetPosition({p.x, p.y, t->position().z});
    t->SetRotation(rotation);
    // What the transform reads back, so only a real move counts as a teleport.
    rb->syncedPosition_ = t->position().xy();
    rb->syncedRotation_ = t->rotation();
    // Read after both setters, so that it covers the position and the rotation.
    rb->writtenStamp_ = t->changeStamp();
  }
}

// ---- colliders --------------------------------------------------------------

void PhysicsScene::AddCollider(Collider2D& collider) {
  colliders_.push_back(&collider);
  Attach(collider);
}

void PhysicsScene::RemoveCollider(Collider2D& collider) {
  Detach(collider);
  std::erase(colliders_, &collider);
}

void PhysicsScene::RebuildCollider(Collider2D& collider) {
  // Without a body there is nothing to remake; Attach will build from the settings of that time.
  if (!collider.body_) return;
  // The mapping is measured against the body, so a held move has to land first. A trigger held at
  // x = 0 whose transform is at 3 would get an offset of 3, and placing the body at 3 later would
  // put the shapes at 6.
  PlaceDeferredMove(collider);
  BuildFixtures(collider);
  // Box2D recomputes the mass from density as fixtures come and go, so the set mass has to be put
  // back.
  if (collider.attached_) collider.attached_->ApplyMass();
}

void PhysicsScene::Attach(Collider2D& collider) {
  // Climbs from the collider's own object and stops at the first rigidbody with a live body;
  // disabled ones have none and are passed over.
  for (GameObject* object = collider.gameObject(); object && !collider.attached_; object = object->parent())
    for (Rigidbody2D* rb : object->GetComponents<Rigidbody2D>())
      if (rb->body_) {
        collider.attached_ = rb;
        break;
      }
  if (collider.attached_) {
    collider.body_ = collider.attached_->body_;
  } else {
    const Transform* t = collider.transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(t->position().xy());
    def.angle = t->rotation() / DEGREES_PER_RADIAN;
    // ownBody_ marks a body this collider must destroy itself. An attached collider leaves it
    // null, since that body belongs to the rigidbody.
    collider.ownBody_ = collider.body_ = world_.CreateBody(&def);
  }
  BuildFixtures(collider);
  if (collider.attached_) collider.attached_->ApplyMass();
}

void PhysicsScene::DestroyFixtures(Collider2D& collider) {
  for (b2Fixture* fixture : collider.fixtures_) {
    // The query layers must let go of the fixture while its pointer is still valid.
    solidLayers_.Remove(*fixture);
    collider.body_->DestroyFixture(fixture);
  }
  collider.fixtures_.clear();
}

void PhysicsScene::Detach(Collider2D& collider) {
  if (!collider.body_) return;
  // A held move would later be applied to ownBody_, which is destroyed below.
  if (collider.moveDeferred_) {
    collider.moveDeferred_ = false;
    std::erase(deferredMoves_, &collider);
  }
  DestroyFixtures(collider);
  if (collider.ownBody_) world_.DestroyBody(collider.ownBody_);
  Rigidbody2D* attached = collider.attached_;
  collider.ownBody_ = collider.body_ = nullptr;
  collider.attached_ = nullptr;
  // Waits until the fixtures are gone, so that they no longer count in the mass distribution.
  if (attached) attached->ApplyMass();
}

void PhysicsScene::BuildFixtures(Collider2D& collider) {
  DestroyFixtures(collider);
  // The layer is set before any fixture exists, because the builder files fixtures under it and
  // the contact filter reads it.
  collider.layer_ = collider.gameObject()->layer();
  collider.syncedStamp_ = Transform::LatestChangeStamp();
  ComputeMapping(WorldFrame(*collider.transform()), *collider.body_, collider.mapping_);
  FixtureBuilder builder(collider, *collider.body_, collider.mapping_, collider.layer_, solidLayers_,
                         collider.fixtures_);
  // A collider whose shapes were all refused as too small keeps its body and mapping, so a later
  // change of scale still rebuilds it through SyncColliders.
  collider.CollectShapes(builder);
}

void PhysicsScene::SyncColliders(std::uint64_t syncStamp) {
  // Colliders made together sit together in the list, so siblings (a row of
  // columns) read the chain above them once.
  ParentChain chain;
  // One counter comparison spares asking each object for its layer in the steps where none
  // changed.
  const bool layersChanged = GameObject::LayerChanges() != layerChangesSeen_;
  layerChangesSeen_ = GameObject::LayerChanges();
  for (Collider2D* collider : colliders_) {
    if (!collider->body_) continue;
    if (layersChanged && collider->gameObject()->layer() != collider->layer_) {
      collider->layer_ = collider->gameObject()->layer();
      for (b2Fixture* fixture : collider->fixtures_) {
        // Refilter makes Box2D ask the filter again, and the filter reads layer_, which is why
        // that is updated first.
        fixture->Refilter();
        solidLayers_.MoveToLayer(*fixture, collider->layer_);
      }
    }
    const Transform* t = collider->transform();
    const Rigidbody2D* rb = collider->attached_;
    // The body's pose as the physics world wrote it moves its colliders with
    // it and changes none of their shapes.
    std::uint64_t newest;
    if (rb) {
      newest = t->NewestChangeInChain(rb->transform(), rb->writtenStamp_);
    } else {
      chain.Reach(*t);
      newest = chain.NewestChange(*t);
    }
    if (newest <= collider->syncedStamp_) continue;
    // The shape test below needs the old stamp, which the next line overwrites.
    const std::uint64_t previousSync = collider->syncedStamp_;
    collider->syncedStamp_ = syncStamp;
    // A collider with a body of its own is unattached, so the chain was reached.
    if (collider->ownBody_ && chain.NewestShapeChange(*t) <= previousSync) {
      // Moved but neither turned nor scaled: its body carries the shapes as they are.
      b2Vec2 position = ToB2(chain.ToWorld(*t, {0, 0, 0}).xy());
      if (deferTriggerMoves_ && collider->isTrigger_) {
        DeferMove(*collider, FromB2(position));
        continue;
      }
      if (position != collider->ownBody_->GetPosition())
        collider->ownBody_->SetTransform(position, collider->ownBody_->GetAngle());
      continue;
    }
    const WorldFrame frame(*t);
    if (collider->ownBody_) {
      // A move still held from an earlier step would otherwise be placed later, over the pose set
      // here.
      PlaceDeferredMove(*collider);
      b2Vec2 position = ToB2(frame.origin);
      float angle = t->rotation() / DEGREES_PER_RADIAN;
      if (position != collider->ownBody_->GetPosition() || angle != collider->ownBody_->GetAngle())
        collider->ownBody_->SetTransform(position, angle);
    }
    float mapping[6];
    ComputeMapping(frame, *collider->body_, mapping);
    // For a collider with its own body, position and rotation cancel out of the mapping: turning
    // it by 30 degrees changes nothing here, while scaling it from 1 to 2 doubles the axes and
    // rebuilds. An attached collider also rebuilds when it shifts relative to its rigidbody.
    if (!SameMapping(mapping, collider->mapping_)) RebuildCollider(*collider);
  }
}

// Reads body_ unchecked: AddBody creates it before listing the rigidbody, and RemoveBody unlists
// it.
bool PhysicsScene::AnyDynamicBody() const {
  return std::any_of(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody2D* rb) { return rb->body_->GetType() == b2_dynamicBody; });
}

void PhysicsScene::DeferMove(Collider2D& collider, Vec2 position) {
  // The flag keeps a collider in the list once however often it moves; only its latest position is
  // kept.
  if (!collider.moveDeferred_) deferredMoves_.push_back(&collider);
  collider.moveDeferred_ = true;
  collider.deferredPosition_ = position;
}

void PhysicsScene::PlaceDeferredMove(Collider2D& collider) const {
  if (!collider.moveDeferred_) return;
  collider.moveDeferred_ = false;
  // Taking the collider off the list here is what ends the loop in PlaceDeferredTriggers, which
  // takes the last entry until none is left.
  std::erase(deferredMoves_, &collider);
  b2Body& body = *collider.ownBody_;
  if (ToB2(collider.deferredPosition_) != body.GetPosition())
    body.SetTransform(ToB2(collider.deferredPosition_), body.GetAngle());
}

void PhysicsScene::PlaceDeferredTriggers() const {
  while (!deferredMoves_.empty()) PlaceDeferredMove(*deferredMoves_.back());
}

// ---- layers and queries -------------------------------------------------------

bool PhysicsScene::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return scene_.ShouldCollide(ColliderOf(a)->layer_, ColliderOf(b)->layer_);
}

void PhysicsScene::SetLayerCollision(int a, int b, bool collide) {
  // Both rows are edited because ShouldCollide reads just one: turning off layers 3 and 5 clears
  // bit 5 of row 3 and bit 3 of row 5.
  auto set = [collide](std::uint32_t& mask, int bit) { mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit)); };
  set(collisionMask_[a], b);
  set(collisionMask_[b], a);
  // Box2D does not ask the filter again about contacts it already has unless told to.
  RefilterAll();
}

void PhysicsScene::RefilterAll() {
  for (Collider2D* collider : colliders_)
    for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
}

RaycastHit2D PhysicsScene::Raycast(Vec2 from, Vec2 to, std::uint32_t layerMask, bool hitTriggers) const {
  // Walks the trees itself so it knows which loop edge a ray meets (see
  // OneSidedRays.h).
  struct Cast {
    std::uint32_t mask;
    bool hitTriggers;
    b2Vec2 direction;
    RaycastHit2D hit;
    int32 hitChild = 0;
    // The returned fraction is how far the walk still looks: maxFraction ignores this fixture, a
    // hit's own fraction cuts the ray there so that later hits can only be as near or nearer.
    float RayCastCallback(const b2RayCastInput& input, b2Fixture& fixture, int32 child) {
      // The fixture answers this without a visit to its collider.
      if (fixture.IsSensor() && !hitTriggers) return input.maxFraction;
      Collider2D* collider = ColliderOf(&fixture);
      if (!((mask >> collider->layer_) & 1u)) return input.maxFraction;
      b2RayCastOutput output;
      if (!fixture.RayCast(&output, input, child)) return input.maxFraction;
      if (PassesChainFromOpenSide(fixture, child, direction)) return input.maxFraction;
      // A ray through a corner meets both edges at once: the one of the
      // older collider, then the lower child, wins in whatever order the walk
      // comes to them.
      if (hit && output.fraction == hit.fraction &&
          std::pair(hit.collider->objectId().serial, hitChild) < std::pair(collider->objectId().serial, child))
        return input.maxFraction;
      // Fractions refer to the whole segment even after the ray was cut: from (0, 0) to (10, 0), a
      // fraction of 0.4 is the point (4, 0).
      b2Vec2 point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
      hit = {collider, FromB2(point), FromB2(output.normal), 0, output.fraction};
      hitChild = child;
      return output.fraction;
    }
  };
  // The broad phase reports proxy ids; this turns them into the fixture and child that Cast
  // expects, so both walks share the same rules.
  struct BroadPhaseCast {
    const b2BroadPhase& broadPhase;
    Cast& cast;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
      return cast.RayCastCallback(input, *proxy->fixture, proxy->childIndex);
    }
  };
  Vec2 delta = to - from;
  // A ray without length has no direction to test open sides with, so it hits nothing.
  if (Vec2::Dot(delta, delta) <= 0) return {};
  // Only triggers are ever held back, so a cast that skips them can leave them waiting.
  if (hitTriggers) PlaceDeferredTriggers();
  Cast cast{layerMask, hitTriggers, ToB2(delta), {}, 0};
  b2RayCastInput input{ToB2(from), ToB2(to), 1.0f};
  if (!hitTriggers && layeredSolidCasts_) {
    solidLayers_.RayCast(cast, input, layerMask);
  } else {
    BroadPhaseCast walk{world_.GetContactManager().m_broadPhase, cast};
    walk.broadPhase.RayCast(&walk, input);
  }
  if (cast.hit) cast.hit.distance = cast.hit.fraction * delta.Length();
  return cast.hit;
}

Collider2D* PhysicsScene::OverlapPoint(Vec2 point, std::uint32_t layerMask) const {
  struct Callback : b2QueryCallback {
    const PhysicsScene* scene;
    std::uint32_t mask;
    b2Vec2 point;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D* collider = ColliderOf(fixture);
      if (!((mask >> collider->layer_) & 1u)) return true;
      if (fixture->IsSensor() && !scene->queriesHitTriggers_) return true;
      // The query goes by bounding boxes, so the exact test is needed. Box2D's chains and edges
      // contain no point, so outlines made of them are not found here.
      if (!fixture->TestPoint(point)) return true;
      found = collider;
      // Returning false ends the query: where colliders overlap, the first one reported wins, in
      // no set order.
      return false;
    }
  } callback;
  if (queriesHitTriggers_) PlaceDeferredTriggers();
  callback.scene = this;
  callback.mask = layerMask;
  callback.point = ToB2(point);
  b2AABB box;
  box.lowerBound = callback.point - b2Vec2(MIN_EDGE, MIN_EDGE);
  box.upperBound = callback.point + b2Vec2(MIN_EDGE, MIN_EDGE);
  world_.QueryAABB(&callback, box);
  return callback.found;
}

// ---- triggers ------------------------------------------------------------------

void PhysicsScene::Listener::BeginContact(b2Contact* contact) { scene_.CountTrigger(contact, +1); }
void PhysicsScene::Listener::EndContact(b2Contact* contact) { scene_.CountTrigger(contact, -1); }

void PhysicsScene::CountTrigger(b2Contact* contact, int delta) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  // Ordering by serial gives a pair one key whichever way round Box2D names it: 9 and 4 are filed
  // as (4, 9).
  if (a->objectId().serial > b->objectId().serial) std::swap(a, b);
  PairKey key{a->objectId().serial, b->objectId().serial};
  auto it = triggers_.find(key);
  if (it == triggers_.end()) {
    // An end with no recorded pair has nothing to count down.
    if (delta < 0) return;
    it = triggers_.emplace(key, TriggerPair{Ref<Collider2D>(a), Ref<Collider2D>(b)}).first;
  }
  it->second.touching += delta;
}

void PhysicsScene::DispatchTriggers() {
  enum Kind { ENTER, STAY, EXIT };
  struct Event {
    Ref<Collider2D> a, b;
    Kind kind;
  };
  // Settle the bookkeeping first: the callbacks may add or remove colliders.
  std::vector<Event> events;
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    TriggerPair& pair = it->second;
    // Only the count at this moment matters. A rebuild that drops a reported pair to 0 and touches
    // again during the step is back above 0 here and goes on as Stay, without Exit and Enter.
    const bool touching = pair.touching > 0;
    if (touching) {
      events.push_back({pair.a, pair.b, pair.reported ? STAY : ENTER});
      pair.reported = true;
      ++it;
      continue;
    }
    // A pair that touched and parted before it was ever reported goes quietly, so Exit always
    // follows an Enter.
    if (pair.reported) events.push_back({pair.a, pair.b, EXIT});
    it = triggers_.erase(it);
  }
  auto send = [](Kind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    Collider2D* collider = self.Get();
    if (!collider || !other) return;
    // The collider's own object hears the message, and the rigidbody's object too when that is
    // another one.
    GameObject* receivers[2] = {collider->gameObject(), nullptr};
    if (Rigidbody2D* rb = collider->attachedRigidbody(); rb && rb->gameObject() != receivers[0])
      receivers[1] = rb->gameObject();
    // Indexed by Kind, so the order must match the enum.
    static constexpr const char* NAMES[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
    for (GameObject* receiver : receivers)
      SendPhysicsMessage(receiver, NAMES[kind], [&](Behaviour& behaviour) {
        // Looked up again for each behaviour, since an earlier callback may have destroyed the
        // other collider.
        Collider2D* otherCollider = other.Get();
        TriggerReceiver* trigger = behaviour.As<TriggerReceiver>();
        if (!otherCollider || !trigger) return;
        switch (kind) {
          case ENTER: trigger->OnTriggerEnter2D(*otherCollider); break;
          case STAY: trigger->OnTriggerStay2D(*otherCollider); break;
          case EXIT: trigger->OnTriggerExit2D(*otherCollider); break;
        }
      });
  };
  for (const Event& event : events) {
    send(event.kind, event.a, event.b);
    send(event.kind, event.b, event.a);
  }
}

}  // namespace engine
