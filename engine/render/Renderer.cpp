/*
 * Shared state of drawing components: where they sort and which material they use. A material is
 * either shared with other holders or owned by this renderer, and `ownsMaterial_` decides whether
 * copying the renderer or asking for material() clones it.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/MaterialAsset.h"

namespace engine {

// The property block is copied by value, though its textures stay shared.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      sortingLayerName_(other.sortingLayerName_),
      sortingOrder_(other.sortingOrder_),
      material_(other.ownsMaterial_ && other.material_ ? std::make_shared<Material>(*other.material_)
                                                       : other.material_),
      ownsMaterial_(other.ownsMaterial_),
      propertyBlock_(other.propertyBlock_) {}

void Renderer::SetSortingLayerName(std::string name) {
  int value = SortingLayer::ValueOf(name);
  if (value < 0) {
    LogError("Renderer: no sorting layer \"" + name + "\" (on " +
             (gameObject() ? gameObject()->name() : std::string("an unattached renderer")) + "), drawing in Default");
    name = std::string(SortingLayer::DEFAULT);
  }
  sortingLayerName_ = std::move(name);
}

// With no material set, the default is copied, so edits never reach the one all renderers fall
// back on. Later calls return the same copy until SetSharedMaterial replaces it.
Material& Renderer::material() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(material_ ? *material_ : RenderContext::DefaultMaterial());
    ownsMaterial_ = true;
  }
  return *material_;
}

// An unattached renderer has no transform and sorts at depth 0.
SortKey Renderer::sortKey() const {
  // The layer list may have changed since the name was set.
  int layer = SortingLayer::ValueOf(sortingLayerName_);
  return {layer < 0 ? 0 : layer, sortingOrder_, transform() ? transform()->position().z : 0.0f};
}

// Keys that are absent leave the present values as they are.
void Renderer::Configure(const Properties& properties) {
  if (properties.Has("sortingLayer")) SetSortingLayerName(properties.String("sortingLayer"));
  sortingOrder_ = properties.Int("sortingOrder", sortingOrder_);
  if (properties.Has("material")) {
    std::string path = properties.String("material");
    if (auto material = Resources::Load<Material>(path)) {
      SetSharedMaterial(std::move(material));
    } else {
      LogError(properties.Context() + ": no material \"" + path + "\", drawing with the default");
    }
  }
}

}  // namespace engine
