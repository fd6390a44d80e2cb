#pragma once
// The solid fixtures of each layer kept apart from Box2D's broad phase, for
// casts that skip triggers: a cast that looks at a few layers meets only
// their fixtures, so a row of trigger columns or bodies on other layers cost
// it nothing. Fixtures that have not moved since they were made (a picture's
// outline) sit in a grid of cells, where a short ray finds the few edges
// near it at once; moving ones in a list of boxes, or a Box2D tree when they
// are many. Internal to the physics module.
#include <box2d/box2d.h>

#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class SolidQueryLayers {
 public:
  static constexpr int LAYERS = 32;
  // Up to this many moving fixture children a layer's boxes are looked at one
  // by one, which beats walking a tree whose every node a ray overlaps.
  static constexpr std::size_t SCANNED_MOVING = 16;

  // A sensor is left out; a fixture is on one layer at a time.
  void Add(b2Fixture& fixture, int layer);
  void Remove(b2Fixture& fixture);
  void MoveToLayer(b2Fixture& fixture, int layer);
  // Follows the bodies that moved since the last call.
  void Sync();

  // Looks at the layers in `layerMask`, each clipped to the nearest hit so
  // far: `cast.RayCastCallback(input, fixture, childIndex)` returns the
  // fraction the ray is clipped to, as Box2D's broad phase asks.
  template <class Cast>
  void RayCast(Cast& cast, const b2RayCastInput& input, std::uint32_t layerMask) const {
    float clip = input.maxFraction;
    for (std::uint32_t layers = layerMask & occupied_; layers && clip > 0; layers &= layers - 1) {
      const Layer& layer = layers_[std::countr_zero(layers)];
      if (!layer.resting.empty()) clip = ScanGrid(cast, layer, input.p1, input.p2, clip);
      if (layer.moving.empty() || clip <= 0) continue;
      if (layer.moving.size() <= SCANNED_MOVING) {
        clip = ScanBoxes(cast, layer.movingBoxes.data(), layer.moving.data(), layer.moving.size(), input.p1, input.p2,
                         clip, SegmentBox(input.p1, input.p2, clip));
      } else {
        Walk<Cast> walk{cast, entries_, layer.tree, clip};
        layer.tree.RayCast(&walk, {input.p1, input.p2, clip});
        clip = walk.clip;
      }
    }
  }

 private:
  struct Entry {
    b2Fixture* fixture = nullptr;  // nullptr while the slot is free
    int32 child = 0;
    int layer = 0;
    bool resting = true;     // in the layer's grid, else among its moving ones
    int32 proxy = 0;         // in the layer's tree, when moving
    std::size_t member = 0;  // in the layer's resting or moving entries
    b2Transform seen;        // the body's pose the entry was placed for
  };
  // The resting entries' boxes by cell, rebuilt when they change.
  struct Grid {
    bool stale = true;
    b2Vec2 lower, upper;
    float cell = 1;
    int columns = 0, rows = 0;
    std::vector<std::uint32_t> starts;  // per cell, into `entries`; one more at the end
    std::vector<std::size_t> entries;
    std::vector<b2AABB> boxes;  // beside `entries`
  };
  struct Layer {
    std::vector<std::size_t> resting;
    mutable Grid grid;
    std::vector<std::size_t> moving;
    std::vector<b2AABB> movingBoxes;  // beside `moving`
    b2DynamicTree tree;               // of the moving ones
  };
  template <class Cast>
  struct Walk {
    Cast& cast;
    const std::vector<Entry>& entries;
    const b2DynamicTree& tree;
    float clip;
    float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
      const Entry& entry = entries[reinterpret_cast<std::uintptr_t>(tree.GetUserData(proxy))];
      const float fraction = cast.RayCastCallback(in, *entry.fixture, entry.child);
      if (fraction < clip) clip = fraction;
      return fraction;
    }
  };

  struct SegmentBounds {
    b2Vec2 lower, upper;
  };
  static SegmentBounds SegmentBox(b2Vec2 from, b2Vec2 to, float clip) {
    const b2Vec2 end = from + clip * (to - from);
    return {b2Min(from, end), b2Max(from, end)};
  }

  // Casts at each of `count` entries whose box the segment's box overlaps.
  template <class Cast>
  float ScanBoxes(Cast& cast, const b2AABB* boxes, const std::size_t* entries, std::size_t count, b2Vec2 from,
                  b2Vec2 to, float clip, SegmentBounds segment) const {
    for (std::size_t i = 0; i < count; ++i) {
      const b2AABB& box = boxes[i];
      if (box.lowerBound.x > segment.upper.x || box.lowerBound.y > segment.upper.y ||
          segment.lower.x > box.upperBound.x || segment.lower.y > box.upperBound.y)
        continue;
      const Entry& entry = entries_[entries[i]];
      const float fraction = cast.RayCastCallback({from, to, clip}, *entry.fixture, entry.child);
      if (fraction < clip) clip = fraction;
      if (clip <= 0) break;
    }
    return clip;
  }

  template <class Cast>
  float ScanGrid(Cast& cast, const Layer& layer, b2Vec2 from, b2Vec2 to, float clip) const {
    if (layer.grid.stale) BuildGrid(layer);
    const Grid& grid = layer.grid;
    const SegmentBounds segment = SegmentBox(from, to, clip);
    if (segment.upper.x < grid.lower.x || segment.upper.y < grid.lower.y || segment.lower.x > grid.upper.x ||
        segment.lower.y > grid.upper.y)
      return clip;
    const int x0 = CellIndex(segment.lower.x - grid.lower.x, grid.cell, grid.columns);
    const int x1 = CellIndex(segment.upper.x - grid.lower.x, grid.cell, grid.columns);
    const int y0 = CellIndex(segment.lower.y - grid.lower.y, grid.cell, grid.rows);
    const int y1 = CellIndex(segment.upper.y - grid.lower.y, grid.cell, grid.rows);
    for (int y = y0; y <= y1 && clip > 0; ++y)
      for (int x = x0; x <= x1 && clip > 0; ++x) {
        const std::size_t cell = static_cast<std::size_t>(y) * grid.columns + x;
        const std::uint32_t first = grid.starts[cell];
        clip = ScanBoxes(cast, grid.boxes.data() + first, grid.entries.data() + first, grid.starts[cell + 1] - first,
                         from, to, clip, segment);
      }
    return clip;
  }

  // The cell an offset from the grid's lower corner falls in, the nearest
  // one for offsets outside.
  static int CellIndex(float offset, float cell, int cells) {
    const float index = offset / cell;
    if (!(index > 0)) return 0;
    return index < static_cast<float>(cells) ? static_cast<int>(index) : cells - 1;
  }

  void BuildGrid(const Layer& layer) const;
  void Insert(std::size_t index);
  void Erase(std::size_t index);

  std::array<Layer, LAYERS> layers_;
  std::uint32_t occupied_ = 0;  // layers holding fixtures
  std::vector<Entry> entries_;
  std::vector<std::size_t> freeEntries_;
  std::unordered_map<const b2Fixture*, std::vector<std::size_t>> entriesOf_;
};

}  // namespace engine
