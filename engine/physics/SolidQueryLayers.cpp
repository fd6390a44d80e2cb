#include "engine/physics/SolidQueryLayers.h"

namespace engine {
namespace {

bool SamePose(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

b2AABB ChildBounds(const b2Fixture& fixture, int32 child, const b2Transform& pose) {
  b2AABB bounds;
  fixture.GetShape()->ComputeAABB(&bounds, pose, child);
  return bounds;
}

// Box2D's tree widens each box it is given by b2_aabbExtension, room for
// moving; a fixture that has not moved yet keeps its own box (and a hair
// against rounding), so a ray near a picture's outline meets only the edges
// it passes.
b2AABB Unwidened(b2AABB bounds) {
  const b2Vec2 extension(b2_aabbExtension - b2_linearSlop, b2_aabbExtension - b2_linearSlop);
  return {bounds.lowerBound + extension, bounds.upperBound - extension};
}

}  // namespace

void SolidQueryLayers::Add(b2Fixture& fixture, int layer) {
  if (fixture.IsSensor()) return;
  std::vector<std::size_t>& indices = entriesOf_[&fixture];
  const int32 children = fixture.GetShape()->GetChildCount();
  for (int32 child = 0; child < children; ++child) {
    std::size_t index;
    if (freeEntries_.empty()) {
      index = entries_.size();
      entries_.emplace_back();
    } else {
      index = freeEntries_.back();
      freeEntries_.pop_back();
    }
    entries_[index] = {&fixture, child, layer, 0, 0, fixture.GetBody()->GetTransform()};
    Insert(index);
    indices.push_back(index);
  }
}

void SolidQueryLayers::Remove(b2Fixture& fixture) {
  auto found = entriesOf_.find(&fixture);
  if (found == entriesOf_.end()) return;
  for (std::size_t index : found->second) {
    Erase(index);
    entries_[index].fixture = nullptr;
    freeEntries_.push_back(index);
  }
  entriesOf_.erase(found);
}

void SolidQueryLayers::MoveToLayer(b2Fixture& fixture, int layer) {
  auto found = entriesOf_.find(&fixture);
  if (found == entriesOf_.end()) return;
  for (std::size_t index : found->second) {
    if (entries_[index].layer == layer) continue;
    Erase(index);
    entries_[index].layer = layer;
    Insert(index);
  }
}

void SolidQueryLayers::Sync() {
  for (Entry& entry : entries_) {
    if (!entry.fixture) continue;
    const b2Transform& pose = entry.fixture->GetBody()->GetTransform();
    if (SamePose(pose, entry.seen)) continue;
    const b2Vec2 displacement = pose.p - entry.seen.p;
    entry.seen = pose;
    Layer& layer = layers_[entry.layer];
    const b2AABB bounds = ChildBounds(*entry.fixture, entry.child, pose);
    layer.boxes[entry.member] = bounds;
    layer.tree->MoveProxy(entry.proxy, bounds, displacement);
  }
}

void SolidQueryLayers::Insert(std::size_t index) {
  Entry& entry = entries_[index];
  Layer& layer = layers_[entry.layer];
  const b2AABB bounds = ChildBounds(*entry.fixture, entry.child, entry.seen);
  entry.proxy = layer.tree->CreateProxy(Unwidened(bounds), reinterpret_cast<void*>(index));
  entry.member = layer.boxes.size();
  layer.boxes.push_back(bounds);
  layer.members.push_back(index);
  occupied_ |= 1u << entry.layer;
}

void SolidQueryLayers::Erase(std::size_t index) {
  const Entry& entry = entries_[index];
  Layer& layer = layers_[entry.layer];
  layer.tree->DestroyProxy(entry.proxy);
  // The last member takes the freed place.
  const std::size_t last = layer.members.back();
  layer.boxes[entry.member] = layer.boxes.back();
  layer.members[entry.member] = last;
  entries_[last].member = entry.member;
  layer.boxes.pop_back();
  layer.members.pop_back();
  if (layer.members.empty()) occupied_ &= ~(1u << entry.layer);
}

}  // namespace engine
