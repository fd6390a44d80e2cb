#pragma once
// Base of the components that draw in world space: sprites, meshes, lines,
// particles. The frame asks every active, enabled renderer to Draw once; each
// camera then shows the items of the layers in its culling mask.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SortingLayer.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  // Adds this renderer's triangles (in world units) to the frame.
  virtual void Draw(RenderContext& context) const = 0;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  // An unknown name is logged and draws in "Default".
  void SetSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The material shared with whoever else holds it; null draws the default.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
  }
  // This renderer's own material: a copy of the shared one made on first use,
  // so changing it touches no other renderer.
  Material& material();

  // Per-renderer values laid over the material ("_Outline", "_OutlineColor").
  const MaterialProperties& propertyBlock() const { return propertyBlock_; }
  MaterialProperties& propertyBlock() { return propertyBlock_; }
  void SetPropertyBlock(MaterialProperties block) { propertyBlock_ = std::move(block); }

  // Reads "sortingLayer", "sortingOrder" and "material" (a material resource path).
  void Configure(const Properties& properties) override;

 protected:
  Renderer() = default;
  // A copy gets its own copy of an owned material; a shared one stays shared.
  Renderer(const Renderer& other);

  SortKey sortKey() const;
  const Material* materialOrNull() const { return material_.get(); }

 private:
  std::string sortingLayerName_{SortingLayer::DEFAULT};
  int sortingOrder_ = 0;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  MaterialProperties propertyBlock_;
};

}  // namespace engine
