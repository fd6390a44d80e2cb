/*
 * Sizes a sprite in UI units, fits it into the element's rect and reads the image's settings from
 * properties. SetNativeSize changes the RectTransform itself, while DrawRect only computes an area
 * inside it and leaves the layout alone. Both rest on the same pixel-to-unit conversion.
 */
#include "engine/ui/Image.h"

#include "engine/base/Log.h"
#include "engine/core/Properties.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/AssetLookup.h"
#include "engine/ui/ContentErrors.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// UI pixels per sprite pixel: a sprite made at 100 pixels per unit shows 1:1.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

// A 64 by 32 sprite at 50 pixels per unit has scale 2 and comes out as 128 by 64.
Vec2 NativeSize(const Sprite& sprite) {
  float scale = REFERENCE_PIXELS_PER_UNIT / sprite.pixelsPerUnit();
  return {sprite.rect().width * scale, sprite.rect().height * scale};
}

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!sprite_ || !rect) return;
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(NativeSize(*sprite_));
}

Rect Image::DrawRect() const {
  const RectTransform* rectTransform = this->rectTransform();
  Rect area = rectTransform ? rectTransform->rect() : Rect{};
  if (!preserveAspect_ || !sprite_ || area.width <= 0 || area.height <= 0) return area;
  Vec2 native = NativeSize(*sprite_);
  float spriteAspect = native.x / native.y;
  float areaAspect = area.width / area.height;
  Rect fitted = area;
  // The tighter side limits the fit. In a 200 by 100 area, a sprite of aspect 4 gets height 50 and
  // moves up 25; a square one gets width 100 and moves right 50.
  if (spriteAspect > areaAspect) {
    fitted.height = area.width / spriteAspect;
    fitted.y = area.y + (area.height - fitted.height) * 0.5f;
  } else {
    fitted.width = area.height * spriteAspect;
    fitted.x = area.x + (area.width - fitted.width) * 0.5f;
  }
  return fitted;
}

void Image::Configure(const Properties& p) {
  Graphic::Configure(p);
  if (p.Has("sprite")) {
    std::string path = p.String("sprite");
    // A failed lookup also clears the sprite set before.
    sprite_ = LookupSprite(path);
    // A missing picture shows as an empty image rather than failing the screen.
    if (!sprite_) LogWarning(p.Context() + ": sprite \"" + path + "\" not found");
  }
  type_ = EnumProperty(p, "imageType", {{"simple", Type::Simple}, {"filled", Type::Filled}}, type_);
  fillMethod_ = EnumProperty(
      p, "fillMethod",
      {{"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial", FillMethod::Radial360}},
      fillMethod_);
  fillOrigin_ = p.Int("fillOrigin", fillOrigin_);
  fillClockwise_ = p.Bool("fillClockwise", fillClockwise_);
  // Goes through the setter so that loaded values are clamped to 0..1 too.
  SetFillAmount(p.Float("fillAmount", fillAmount_));
  preserveAspect_ = p.Bool("preserveAspect", preserveAspect_);
  // Runs after the sprite is loaded, because the size comes from it; the flag is not stored, so a
  // later sprite does not resize the rect.
  if (p.Bool("nativeSize", false)) SetNativeSize();
}

}  // namespace engine
