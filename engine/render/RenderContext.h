#pragma once
// What renderers draw into during a frame: triangles in view units with their
// material, texture and sort keys, gathered once and then drawn by every camera
// whose culling mask holds the item's layer.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"

namespace engine {

// Local space to world space of one object, taken once per draw (z dropped).
struct Affine2 {
  Vec2 origin{0, 0};
  Vec2 axisX{1, 0};
  Vec2 axisY{0, 1};
  Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

class Transform;
Affine2 WorldAffine(const Transform& transform);

// Where an item sorts. Items draw by sorting layer, then order in layer, then
// farther (larger z) first, then in the order they were added.
struct SortKey {
  int sortingLayer = 0;
  int sortingOrder = 0;
  float depth = 0;
};

struct DrawItem {
  const Material* material = nullptr;
  const MaterialProperties* overrides = nullptr;
  const Texture* texture = nullptr;
  std::uint32_t firstVertex = 0, vertexCount = 0;
  std::uint32_t firstIndex = 0, indexCount = 0;
  int layer = 0;  // the object's layer, tested against culling masks
  SortKey key;
  int sequence = 0;
  std::optional<RectInt> scissor;
};

class RenderContext {
 public:
  // The material drawn when a renderer names none.
  static const Material& DefaultMaterial();

  void Clear();

  // Applies to everything added until the next call.
  void SetLayer(int layer) { layer_ = layer; }
  void SetSortKey(SortKey key) { key_ = key; }
  void SetScissor(std::optional<RectInt> scissor) { scissor_ = scissor; }

  // Indices count from the first of these vertices. `material` null: the
  // default; `texture` null: the material's "_MainTex" or plain white.
  void AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Texture* texture,
                    const Material* material, const MaterialProperties* overrides = nullptr);
  // Corners in order lower-left, lower-right, upper-right, upper-left.
  void AddQuad(const Vertex (&corners)[4], const Texture* texture, const Material* material,
               const MaterialProperties* overrides = nullptr);

  // Items in drawing order (sorted on first call after additions).
  std::span<const DrawItem> SortedItems();
  std::span<const Vertex> vertices() const { return vertices_; }
  std::span<const std::uint32_t> indices() const { return indices_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawItem> items_;
  bool sorted_ = true;
  int layer_ = 0;
  SortKey key_;
  std::optional<RectInt> scissor_;
};

// Draws the sorted items whose layer is in `layerMask`, merging neighbours
// that share material, values, texture and clipping into one batch. Keeps its
// scratch buffers from pass to pass.
class BatchDrawer {
 public:
  void Draw(GraphicsDevice& device, RenderContext& context, std::uint32_t layerMask);

 private:
  void Flush(GraphicsDevice& device, const DrawItem& first);

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
