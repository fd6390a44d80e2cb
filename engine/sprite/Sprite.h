#pragma once
// A sprite is a rectangle of a texture with a pivot. World size is the pixel
// size divided by pixelsPerUnit (100 by default: 1 world unit = 100 pixels).
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/Math.h"
#include "engine/sprite/Texture.h"

namespace engine {

class Sprite {
 public:
  static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

  // `rect` is in texture pixels from the lower-left corner; `pivot` is
  // normalised within the rect ((0.5, 0.5) = centre).
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT, std::string name = {})
      : texture_(std::move(texture)),
        rect_(rect),
        pivot_(pivot),
        pixelsPerUnit_(pixelsPerUnit),
        name_(std::move(name)) {
    ENGINE_ASSERT(texture_ != nullptr, "a sprite needs a texture");
    ENGINE_ASSERT(rect.width > 0 && rect.height > 0, "a sprite rect needs a positive size");
    ENGINE_ASSERT(rect.x >= 0 && rect.y >= 0 && rect.xMax() <= texture_->width() && rect.yMax() <= texture_->height(),
                  "a sprite rect must lie inside its texture");
    ENGINE_ASSERT(pixelsPerUnit > 0, "pixelsPerUnit must be positive");
    if (name_.empty()) name_ = texture_->name();
  }

  // The whole texture, pivot at its centre unless told otherwise.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT) {
    Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
  }

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::string& name() const { return name_; }
  Rect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // In world units, relative to the sprite's origin (its pivot).
  Rect bounds() const {
    float w = rect_.width / pixelsPerUnit_, h = rect_.height / pixelsPerUnit_;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
  }
  // The rect in normalised texture coordinates.
  Rect uvRect() const {
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
  }

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
  std::string name_;
};

// Sprites by resource path: the whole picture, pivot at the centre. A file that
// does not decode is logged and loads as a magenta sprite.
template <>
struct ResourceLoader<Sprite> {
  static constexpr bool KEPT_WHILE_HELD = true;
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& file, std::string_view name);
  static std::size_t DecodedBytes(const Sprite& sprite) {
    return ResourceLoader<Texture>::DecodedBytes(*sprite.texture());
  }
};

}  // namespace engine
