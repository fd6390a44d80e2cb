#pragma once
// RawImage: a whole texture (often a camera's render texture) drawn into the
// rect through uvRect, the part of the texture shown in normalised texture
// coordinates. Moving uvRect over a repeating texture scrolls a pattern.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class RawImage final : public Graphic {
  ENGINE_COMPONENT(RawImage)

 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect rect) { uvRect_ = rect; }

  // Keys: color, raycastTarget, texture (resource path), wrap ("repeat" or
  // "clamp", the texture's), uvRect [x, y, width, height].
  void Configure(const Properties& properties) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
