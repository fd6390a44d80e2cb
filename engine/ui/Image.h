#pragma once
// Image: a sprite drawn into its rect, whole (Simple) or in part (Filled:
// fillAmount of it, cut horizontally, vertically or radially).
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image final : public Graphic {
  ENGINE_COMPONENT(Image)

 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom,
  // 1 right, 2 top, 3 left (where the cut starts).

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // 0..1; only drawn differently for Type::Filled.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  // Sizes the rect to the sprite's pixel size (at 100 pixels per unit); the
  // anchors collapse to anchorMin so the size is exactly that. No sprite: nothing.
  void SetNativeSize();

  // Where the sprite is drawn inside the rect, in local space: the whole rect,
  // or with preserveAspect the largest centred rect of the sprite's shape.
  Rect DrawRect() const;

  // Keys: color, raycastTarget, sprite (resource path), imageType (simple|filled),
  // fillMethod (horizontal|vertical|radial), fillOrigin, fillClockwise,
  // fillAmount, preserveAspect, nativeSize (true: SetNativeSize after the sprite).
  void Configure(const Properties& properties) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Vertical;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace engine
