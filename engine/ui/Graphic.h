#pragma once
// Graphic: the base of everything a canvas draws (images, raw images, texts).
// The renderer draws graphics from this data; the event system hits those
// with raycastTarget set.
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Material;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  // An empty material means the renderer's default UI material.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // nullptr on an object without a RectTransform (the graphic then covers nothing).
  RectTransform* rectTransform() const;
  // The colour as drawn: its alpha times the alpha of the canvas groups above.
  Color DrawnColor() const;
  // Whether a point inside the element's rect (in the element's space) lands
  // on this graphic; a graphic can only narrow its rect, never widen it.
  // Clipping and canvas groups are the event system's part.
  virtual bool HitTestLocal(Vec2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

  // Keys: color, raycastTarget.
  void Configure(const Properties& properties) override;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
};

}  // namespace engine
