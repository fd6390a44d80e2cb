#pragma once
// Turns the screen-space UI of the loaded scenes into triangles in canvas
// pixels: images (simple and filled), raw images and texts, in hierarchy
// order, canvas by canvas, with canvas-group alpha and rectangular clipping.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ui/TextRenderer.h"

namespace engine {

class GameObject;
class Image;
class RawImage;
class Text;

class UiDrawer {
 public:
  // `pixelsPerCanvasUnit` turns canvas pixels into target pixels for clipping.
  void Gather(RenderContext& context, float pixelsPerCanvasUnit);

  static const Material& DefaultMaterial();
  // How a label is laid out on the screen: its sizes and box in the pixels it
  // takes there. Pixel size 0 when the label is not on the screen.
  static TextStyle StyleFor(const Text& text);

 private:
  struct CachedText {
    std::string text;
    TextStyle style;
    TextBitmap bitmap;
    std::uint64_t frame = 0;
  };

  void GatherObject(const GameObject& object, RenderContext& context);
  void DrawImage(const Image& image, RenderContext& context);
  void DrawRawImage(const RawImage& image, RenderContext& context);
  void DrawText(const Text& text, RenderContext& context);
  const TextBitmap& TextFor(const Text& text, const TextStyle& style);

  float pixelsPerUnit_ = 1;
  std::uint64_t frame_ = 0;
  std::map<std::uint64_t, CachedText> texts_;  // by the Text's object serial
};

}  // namespace engine
