#pragma once
// The solid fixtures of each layer kept apart from Box2D's broad phase, for
// casts that skip triggers: a cast that looks at a few layers meets only
// their fixtures, so a row of trigger columns or bodies on other layers cost
// it nothing. Internal to the physics module.
#include <box2d/box2d.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class SolidQueryLayers {
 public:
  static constexpr int LAYERS = 32;
  // Up to this many fixture children a layer is scanned box by box, which
  // beats walking a tree whose every node a short ray overlaps.
  static constexpr std::size_t SCANNED_CHILDREN = 48;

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
      if (layer.boxes.size() <= SCANNED_CHILDREN) {
        clip = Scan(cast, layer, input.p1, input.p2, clip);
        continue;
      }
      Walk<Cast> walk{cast, entries_, *layer.tree, clip};
      layer.tree->RayCast(&walk, {input.p1, input.p2, clip});
      clip = walk.clip;
    }
  }

 private:
  struct Entry {
    b2Fixture* fixture = nullptr;  // nullptr while the slot is free
    int32 child = 0;
    int layer = 0;
    int32 proxy = 0;         // in the layer's tree
    std::size_t member = 0;  // in the layer's boxes
    b2Transform seen;        // the body's pose the boxes were placed for
  };
  struct Layer {
    std::unique_ptr<b2DynamicTree> tree = std::make_unique<b2DynamicTree>();
    std::vector<b2AABB> boxes;  // each member's own box
    std::vector<std::size_t> members;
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

  template <class Cast>
  float Scan(Cast& cast, const Layer& layer, b2Vec2 from, b2Vec2 to, float clip) const {
    const b2Vec2 end = from + clip * (to - from);
    const b2Vec2 lower = b2Min(from, end), upper = b2Max(from, end);
    for (std::size_t i = 0; i < layer.boxes.size(); ++i) {
      const b2AABB& box = layer.boxes[i];
      if (box.lowerBound.x > upper.x || box.lowerBound.y > upper.y || lower.x > box.upperBound.x ||
          lower.y > box.upperBound.y)
        continue;
      const Entry& entry = entries_[layer.members[i]];
      const float fraction = cast.RayCastCallback({from, to, clip}, *entry.fixture, entry.child);
      if (fraction < clip) clip = fraction;
      if (clip <= 0) break;
    }
    return clip;
  }

  void Insert(std::size_t index);
  void Erase(std::size_t index);

  std::array<Layer, LAYERS> layers_;
  std::uint32_t occupied_ = 0;  // layers holding fixtures
  std::vector<Entry> entries_;
  std::vector<std::size_t> freeEntries_;
  std::unordered_map<const b2Fixture*, std::vector<std::size_t>> entriesOf_;
};

}  // namespace engine
