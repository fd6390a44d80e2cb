/*
 * Gathers a frame's triangles into one shared vertex array and one index array, with a DrawItem
 * for each addition recording its ranges and the layer, sort key and scissor set at that moment.
 * BatchDrawer then walks the sorted items once per layer mask and copies matching neighbours into
 * its own buffers, one device draw per run. Items hold plain pointers to materials, overrides and
 * textures, so these must outlive the drawing.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/core/Transform.h"

namespace engine {

// Sends the origin and the two unit points through the transform; the differences are the axes. An
// unrotated object at (5, 2) with scale 2 gives axes (2, 0) and (0, 2), so local (1, 1) lands on
// (7, 4).
Affine2 WorldAffine(const Transform& transform) {
  Vec2 origin = transform.TransformPoint({0, 0, 0}).xy();
  return {origin, transform.TransformPoint({1, 0, 0}).xy() - origin, transform.TransformPoint({0, 1, 0}).xy() - origin};
}

const Material& RenderContext::DefaultMaterial() {
  static const Material material{std::string(SHADER_SPRITE_DEFAULT), "Default"};
  return material;
}

// Also resets layer, sort key and scissor, so that the last values set in one frame do not leak
// into the next.
void RenderContext::Clear() {
  vertices_.clear();
  indices_.clear();
  items_.clear();
  sorted_ = true;
  layer_ = 0;
  key_ = {};
  scissor_.reset();
}

void RenderContext::AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                                 const Texture* texture, const Material* material,
                                 const MaterialProperties* overrides) {
  if (vertices.empty() || indices.size() < 3) return;
  ENGINE_ASSERT(indices.size() % 3 == 0, "triangles need three indices each");
  DrawItem item;
  item.material = material ? material : &DefaultMaterial();
  // Batches compare overrides by address, so an empty set is stored as null; otherwise each
  // renderer's own empty block would break the batch.
  item.overrides = overrides && !overrides->empty() ? overrides : nullptr;
  item.texture = texture;
  // The ranges start at the current array sizes, so they must be taken before the appends below.
  item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  item.vertexCount = static_cast<std::uint32_t>(vertices.size());
  item.firstIndex = static_cast<std::uint32_t>(indices_.size());
  item.indexCount = static_cast<std::uint32_t>(indices.size());
  item.layer = layer_;
  item.key = key_;
  item.sequence = static_cast<int>(items_.size());
  item.scissor = scissor_;
  for (std::uint32_t index : indices) {
    ENGINE_ASSERT(index < vertices.size(), "a triangle index points past its vertices");
  }
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  items_.push_back(item);
  sorted_ = false;
}

void RenderContext::AddQuad(const Vertex (&corners)[4], const Texture* texture, const Material* material,
                            const MaterialProperties* overrides) {
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  static constexpr std::uint32_t QUAD[6] = {0, 1, 2, 2, 3, 0};
  AddTriangles(corners, QUAD, texture, material, overrides);
}

std::span<const DrawItem> RenderContext::SortedItems() {
  if (!sorted_) {
    // Only the items move; their ranges still point into the unsorted arrays. With layer and order
    // equal, depth 5 draws before depth 1, so the nearer one covers it.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.key.sortingLayer != b.key.sortingLayer) return a.key.sortingLayer < b.key.sortingLayer;
      if (a.key.sortingOrder != b.key.sortingOrder) return a.key.sortingOrder < b.key.sortingOrder;
      if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
      return a.sequence < b.sequence;
    });
    sorted_ = true;
  }
  return items_;
}

namespace {

// Compares addresses, not contents: two materials with equal values still make two batches.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.material == b.material && a.overrides == b.overrides && a.texture == b.texture && a.scissor == b.scissor;
}

}  // namespace

void BatchDrawer::Draw(GraphicsDevice& device, RenderContext& context, std::uint32_t layerMask) {
  std::span<const DrawItem> items = context.SortedItems();
  std::span<const Vertex> vertices = context.vertices();
  std::span<const std::uint32_t> indices = context.indices();
  const DrawItem* open = nullptr;
  for (const DrawItem& item : items) {
    // Skipped before the batch test, so a hidden item between two matching ones does not split
    // them.
    if (!(layerMask & (1u << item.layer))) continue;
    if (open && !SameBatch(*open, item)) {
      Flush(device, *open);
      open = nullptr;
    }
    if (!open) open = &item;
    // Item indices count from their own first vertex. With one quad already in the buffer, base is
    // 4 and 0, 1, 2 become 4, 5, 6.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin() + item.firstVertex,
                     vertices.begin() + item.firstVertex + item.vertexCount);
    for (std::uint32_t i = 0; i < item.indexCount; ++i) indices_.push_back(base + indices[item.firstIndex + i]);
  }
  // The loop flushes only when a different item follows, so the last run is still waiting here.
  if (open) Flush(device, *open);
}

// The batch's spans look into the scratch buffers, so these are cleared only after the device call
// returns. Clearing also restarts `base` at 0 for the next run.
void BatchDrawer::Flush(GraphicsDevice& device, const DrawItem& first) {
  DrawBatch batch;
  batch.material = first.material;
  batch.overrides = first.overrides;
  batch.mainTexture = first.texture;
  batch.vertices = vertices_;
  batch.indices = indices_;
  batch.scissor = first.scissor;
  device.Draw(batch);
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
