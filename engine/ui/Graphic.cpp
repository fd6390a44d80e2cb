/*
 * Supplies what graphics share: transform lookup, drawn colour and settings. Without a game object
 * the transform is nullptr and the colour keeps its own alpha, untouched by any group.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? gameObject()->transform()->As<RectTransform>() : nullptr;
}

Color Graphic::DrawnColor() const {
  Color drawn = color_;
  if (gameObject()) drawn.a *= CanvasGroup::GroupAlpha(*gameObject());
  return drawn;
}

void Graphic::Configure(const Properties& p) {
  color_ = p.ColorValue("color", color_);
  raycastTarget_ = p.Bool("raycastTarget", raycastTarget_);
}

}  // namespace engine
