/*
 * Files each child shape of a solid fixture as an entry under its layer, either resting (found
 * through a grid) or moving (kept as a box and a tree proxy). Entries are known by their index in
 * `entries_`, and `member` records an entry's place in its layer's list, which Insert and Erase
 * keep in step. Changes to resting entries only mark the grid stale; the next cast that reaches it
 * calls BuildGrid. Casts choose candidates by stored boxes, so Sync has to run after bodies move
 * and before the cast.
 */
#include "engine/physics/SolidQueryLayers.h"

#include <algorithm>

namespace engine {
namespace {

// A grid no wider than this many cells either way, however far apart its
// fixtures lie.
constexpr float MAX_CELLS_PER_SIDE = 256;

// Compares exactly, without a tolerance, so that slow drift is never left out of the stored boxes.
bool SamePose(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

b2AABB ChildBounds(const b2Fixture& fixture, int32 child, const b2Transform& pose) {
  b2AABB bounds;
  fixture.GetShape()->ComputeAABB(&bounds, pose, child);
  return bounds;
}

}  // namespace

// Expects a fixture that is not filed yet, as a second call would file its children again. Slots
// given back by Remove are used before `entries_` grows, which keeps the indices held elsewhere
// valid.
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
    // Starts as resting even on a body that will move; the first Sync to see another pose turns it
    // into a moving one. The two zeros, proxy and member, are filled in by Insert where they
    // apply.
    entries_[index] = {&fixture, child, layer, true, 0, 0, fixture.GetBody()->GetTransform()};
    Insert(index);
    indices.push_back(index);
  }
}

// Has to come before the fixture is destroyed, since Sync and the casts follow the stored pointer.
// A fixture that was never filed, such as a sensor, is ignored.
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
    // Erase finds the lists through the entry's old layer, so the layer may change only after it.
    Erase(index);
    entries_[index].layer = layer;
    Insert(index);
  }
}

void SolidQueryLayers::Sync() {
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    Entry& entry = entries_[index];
    if (!entry.fixture) continue;
    const b2Transform& pose = entry.fixture->GetBody()->GetTransform();
    if (SamePose(pose, entry.seen)) continue;
    // Taken before `seen` is overwritten. The tree uses it to stretch the proxy's box along the
    // movement, so that fewer later moves need a reinsertion.
    const b2Vec2 displacement = pose.p - entry.seen.p;
    entry.seen = pose;
    if (entry.resting) {
      // Once moved, it goes on moving in the tree.
      Erase(index);
      // Flipped between the two calls: Erase needs the old value to look in the resting list,
      // Insert the new one to file the entry as moving.
      entry.resting = false;
      Insert(index);
    } else {
      Layer& layer = layers_[entry.layer];
      const b2AABB bounds = ChildBounds(*entry.fixture, entry.child, pose);
      // The box list and the tree are both kept current whatever the count, because each cast
      // picks one of them by the number of moving entries.
      layer.movingBoxes[entry.member] = bounds;
      layer.tree.MoveProxy(entry.proxy, bounds, displacement);
    }
  }
}

void SolidQueryLayers::Insert(std::size_t index) {
  Entry& entry = entries_[index];
  Layer& layer = layers_[entry.layer];
  if (entry.resting) {
    entry.member = layer.resting.size();
    layer.resting.push_back(index);
    layer.grid.stale = true;
  } else {
    const b2AABB bounds = ChildBounds(*entry.fixture, entry.child, entry.seen);
    // The user data is the entry's index rather than an address; Walk turns it back into a number.
    entry.proxy = layer.tree.CreateProxy(bounds, reinterpret_cast<void*>(index));
    entry.member = layer.moving.size();
    layer.moving.push_back(index);
    layer.movingBoxes.push_back(bounds);
  }
  // The shift needs a layer from 0 to 31.
  occupied_ |= 1u << entry.layer;
}

// Removes in constant time, without keeping order. With members {4, 7, 9}, erasing entry 7 at
// place 1 writes 9 there, sets entry 9's `member` to 1 and leaves {4, 9}. Erasing the last entry
// just assigns it to itself first.
void SolidQueryLayers::Erase(std::size_t index) {
  const Entry& entry = entries_[index];
  Layer& layer = layers_[entry.layer];
  // The last entry of its kind takes the freed place.
  std::vector<std::size_t>& members = entry.resting ? layer.resting : layer.moving;
  const std::size_t last = members.back();
  members[entry.member] = last;
  entries_[last].member = entry.member;
  members.pop_back();
  if (entry.resting) {
    layer.grid.stale = true;
  } else {
    layer.movingBoxes[entry.member] = layer.movingBoxes.back();
    layer.movingBoxes.pop_back();
    layer.tree.DestroyProxy(entry.proxy);
  }
  if (layer.resting.empty() && layer.moving.empty()) occupied_ &= ~(1u << entry.layer);
}

// Needs at least one resting entry, which RayCast checks, as the average below divides by their
// number. The cells are filled by a counting sort: count, sum, then place.
void SolidQueryLayers::BuildGrid(const Layer& layer) const {
  Grid& grid = layer.grid;
  grid.stale = false;
  std::vector<b2AABB> boxes;
  boxes.reserve(layer.resting.size());
  float extents = 0;
  for (std::size_t index : layer.resting) {
    const Entry& entry = entries_[index];
    const b2AABB& box = boxes.emplace_back(ChildBounds(*entry.fixture, entry.child, entry.seen));
    extents += std::max(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y);
    grid.lower = boxes.size() == 1 ? box.lowerBound : b2Min(grid.lower, box.lowerBound);
    grid.upper = boxes.size() == 1 ? box.upperBound : b2Max(grid.upper, box.upperBound);
  }
  // Cells about as wide as a fixture: each holds a few, a short ray looks at a few cells.
  const b2Vec2 size = grid.upper - grid.lower;
  // The largest lower limit wins. Ten boxes whose longer sides add up to 20 suggest cells of 2,
  // but spread over a width of 1024 they get 1024 / 256 = 4. The slop keeps the size above zero
  // for boxes without extent.
  grid.cell = std::max({extents / static_cast<float>(boxes.size()), size.x / MAX_CELLS_PER_SIDE,
                        size.y / MAX_CELLS_PER_SIDE, b2_linearSlop});
  grid.columns = static_cast<int>(size.x / grid.cell) + 1;
  grid.rows = static_cast<int>(size.y / grid.cell) + 1;
  auto forEachCell = [&](const b2AABB& box, auto&& visit) {
    const int x0 = CellIndex(box.lowerBound.x - grid.lower.x, grid.cell, grid.columns);
    const int x1 = CellIndex(box.upperBound.x - grid.lower.x, grid.cell, grid.columns);
    const int y0 = CellIndex(box.lowerBound.y - grid.lower.y, grid.cell, grid.rows);
    const int y1 = CellIndex(box.upperBound.y - grid.lower.y, grid.cell, grid.rows);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) visit(static_cast<std::size_t>(y) * grid.columns + x);
  };
  // Counts go one place further on, so that the running sum turns them into start offsets. Cells
  // holding 2, 0 and 1 boxes give {0, 2, 0, 1}, then {0, 2, 2, 3}: cell 1 is empty and cell 2
  // begins at 2.
  grid.starts.assign(static_cast<std::size_t>(grid.columns) * grid.rows + 1, 0);
  for (const b2AABB& box : boxes) forEachCell(box, [&](std::size_t cell) { ++grid.starts[cell + 1]; });
  for (std::size_t cell = 1; cell < grid.starts.size(); ++cell) grid.starts[cell] += grid.starts[cell - 1];
  grid.entries.resize(grid.starts.back());
  grid.boxes.resize(grid.starts.back());
  // Write positions are a copy, since `starts` must keep the offsets the casts read.
  std::vector<std::uint32_t> next(grid.starts.begin(), grid.starts.end() - 1);
  // A box is stored in every cell it touches, so one cast can be offered the same fixture more
  // than once.
  for (std::size_t i = 0; i < boxes.size(); ++i)
    forEachCell(boxes[i], [&](std::size_t cell) {
      grid.entries[next[cell]] = layer.resting[i];
      grid.boxes[next[cell]++] = boxes[i];
    });
}

}  // namespace engine
