/*
 * Walks the root canvases each frame and hands every visible image, raw image and text to the
 * RenderContext as triangles. Gather starts the walk, and GatherObject sets the scissor for one
 * object, draws its graphics and then recurses into its children. The draw methods build their
 * shapes in the rect's local units, and AddPolygon moves them to world space and works out the
 * texture coordinates. Rendered texts are kept in a cache between frames, and an entry is dropped
 * in the first frame that does not use it.
 */
#include "engine/render/ui/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;

// Maps points of `area` onto the same places of `uv`.
Vec2 UvAt(Vec2 p, Rect area, Rect uv) {
  // A rect without width or height maps to the start of `uv` instead of dividing by zero.
  float u = area.width != 0 ? (p.x - area.x) / area.width : 0;
  float v = area.height != 0 ? (p.y - area.y) / area.height : 0;
  return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// A convex polygon in local units, drawn as a fan from its first point.
void AddPolygon(RenderContext& context, const std::vector<Vec2>& points, const Affine2& toWorld, Rect area, Rect uv,
                Color32 color, const Texture* texture, const Material* material) {
  if (points.size() < 3) return;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  // Texture coordinates come from the place within `area`, not within the polygon, so a partial
  // fill crops the picture instead of squeezing it.
  for (Vec2 p : points) vertices.push_back({toWorld.Apply(p), UvAt(p, area, uv), color});
  // Four points give the triangles 0, 1, 2 and 0, 2, 3.
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) indices.insert(indices.end(), {0, i, i + 1});
  context.AddTriangles(vertices, indices, texture, material);
}

std::vector<Vec2> RectPoints(Rect r) { return {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}; }

// The part of `area` a linear fill shows.
Rect LinearFill(Rect area, Image::FillMethod method, int origin, float amount) {
  // Any other method is treated as vertical; the caller handles radial fills before it gets here.
  if (method == Image::FillMethod::Horizontal) {
    float w = area.width * amount;
    // Origin 1 fills from the far side: x 10, width 100 and amount 0.25 give a strip from 85 to
    // 110.
    return {origin == 1 ? area.xMax() - w : area.x, area.y, w, area.height};
  }
  float h = area.height * amount;
  return {area.x, origin == 1 ? area.yMax() - h : area.y, area.width, h};
}

// A radial fill: a fan from the centre over `amount` of a turn, starting at
// the origin side, measured in the rect's own proportions.
std::vector<Vec2> RadialFill(Rect area, int origin, bool clockwise, float amount) {
  Vec2 centre = area.center();
  Vec2 half{area.width / 2, area.height / 2};
  // Stretches the direction until its larger component is 1, which puts it on the edge of a
  // square, then scales that to the rect. So 45 degrees hits the corner whatever the rect's shape.
  auto onEdge = [&](float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    float scale = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2{centre.x + d.x * scale * half.x, centre.y + d.y * scale * half.y};
  };
  static constexpr float STARTS[4] = {-PI / 2, 0, PI / 2, PI};  // bottom, right, top, left
  float start = STARTS[std::clamp(origin, 0, 3)];
  // Angles grow counter-clockwise, so a clockwise fill sweeps by a negative amount.
  float sweep = amount * 2 * PI * (clockwise ? -1.0f : 1.0f);
  std::vector<Vec2> points{centre, onEdge(start)};
  // Corners sit at odd multiples of 45 degrees in the rect's proportions.
  float step = PI / 2;
  // The nearest corner angle at or before the start. Five quarter turns either way from it cover a
  // full sweep in both directions.
  float first = std::floor((start - PI / 4) / step) * step + PI / 4;
  std::vector<float> corners;
  for (int k = -5; k <= 5; ++k) {
    float corner = first + k * step;
    float t = (corner - start) / sweep;
    // `t` is the corner's place along the sweep. The strict bounds leave out corners at the very
    // ends, where onEdge adds a point anyway.
    if (sweep != 0 && t > 0 && t < 1) corners.push_back(corner);
  }
  // Sorted by progress along the sweep, since clockwise corners come with falling angles. Half a
  // clockwise turn from the bottom visits -135 and then -225 degrees; in rising order the outline
  // would cross itself.
  std::sort(corners.begin(), corners.end(),
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  for (float corner : corners) points.push_back(onEdge(corner));
  points.push_back(onEdge(start + sweep));
  return points;
}

}  // namespace

const Material& UiDrawer::DefaultMaterial() {
  static const Material material{std::string(SHADER_UI_DEFAULT), "UI Default"};
  return material;
}

void UiDrawer::Gather(RenderContext& context, float pixelsPerCanvasUnit) {
  // Counting up first makes every real frame at least 1, which leaves 0 to mark a cache entry that
  // was never filled.
  ++frame_;
  pixelsPerUnit_ = pixelsPerCanvasUnit;
  for (Canvas* canvas : Canvas::RootCanvases()) GatherObject(*canvas->gameObject(), context);
  // Must follow the walk, which stamps each text it uses with the current frame.
  std::erase_if(texts_, [&](const auto& entry) { return entry.second.frame != frame_; });
}

void UiDrawer::GatherObject(const GameObject& object, RenderContext& context) {
  if (!object.activeInHierarchy()) return;
  std::optional<Rect> clip = RectMask2D::ClipRectFor(object);
  // An empty clip ends the walk for the children as well.
  if (clip && (clip->width <= 0 || clip->height <= 0)) return;
  if (clip) {
    float f = pixelsPerUnit_;
    // Rounded outwards so that partly covered pixels stay visible: 10 to 21 at a factor of 1.5 is
    // 15 to 31.5, giving pixels 15 to 32.
    int x0 = static_cast<int>(std::floor(clip->x * f)), y0 = static_cast<int>(std::floor(clip->y * f));
    int x1 = static_cast<int>(std::ceil(clip->xMax() * f)), y1 = static_cast<int>(std::ceil(clip->yMax() * f));
    context.SetScissor(RectInt{x0, y0, x1 - x0, y1 - y0});
  } else {
    // Clears the scissor that an earlier masked object may have set.
    context.SetScissor(std::nullopt);
  }
  for (Component* component : object.components()) {
    const auto* graphic = component->As<Graphic>();
    // The draw methods dereference the rect transform without checking, so graphics without one
    // must be skipped here.
    if (!graphic || !graphic->enabled() || graphic->IsDestroyed() || !graphic->rectTransform()) continue;
    if (auto* image = graphic->As<Image>()) {
      DrawImage(*image, context);
    } else if (auto* raw = graphic->As<RawImage>()) {
      DrawRawImage(*raw, context);
    } else if (auto* text = graphic->As<Text>()) {
      DrawText(*text, context);
    }
  }
  // Children come after the object's own graphics, so they are added on top of it.
  for (int i = 0; i < object.childCount(); ++i) GatherObject(*object.GetChild(i), context);
}

void UiDrawer::DrawImage(const Image& image, RenderContext& context) {
  Color drawn = image.DrawnColor();
  if (drawn.a <= 0) return;
  const Material* material = image.material() ? image.material().get() : &DefaultMaterial();
  const Sprite* sprite = image.sprite().get();
  const Texture* texture = sprite ? sprite->texture().get() : nullptr;
  Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
  Rect area = image.DrawRect();
  Affine2 toWorld = WorldAffine(*image.rectTransform());
  Color32 color = Color32::From(drawn);
  // A simple image ignores its fill amount.
  if (image.type() == Image::Type::Simple || image.fillAmount() >= 1) {
    AddPolygon(context, RectPoints(area), toWorld, area, uv, color, texture, material);
  } else if (image.fillAmount() <= 0) {
    return;
  } else if (image.fillMethod() == Image::FillMethod::Radial360) {
    // The fan starts at the rect's centre, so it also holds for sweeps over half a turn, where the
    // outline is no longer convex.
    AddPolygon(context, RadialFill(area, image.fillOrigin(), image.fillClockwise(), image.fillAmount()), toWorld, area,
               uv, color, texture, material);
  } else {
    Rect part = LinearFill(area, image.fillMethod(), image.fillOrigin(), image.fillAmount());
    AddPolygon(context, RectPoints(part), toWorld, area, uv, color, texture, material);
  }
}

void UiDrawer::DrawRawImage(const RawImage& image, RenderContext& context) {
  Color drawn = image.DrawnColor();
  if (drawn.a <= 0) return;
  const Material* material = image.material() ? image.material().get() : &DefaultMaterial();
  Rect area = image.rectTransform()->rect();
  AddPolygon(context, RectPoints(area), WorldAffine(*image.rectTransform()), area, image.uvRect(), Color32::From(drawn),
             image.texture().get(), material);
}

// Renders again only when the text or its style changed; colour is not compared because it is
// applied as a tint. A result without texture is cached too. The reference stays valid until
// Gather drops the entry, as map nodes do not move.
const TextBitmap& UiDrawer::TextFor(const Text& text, const TextStyle& style) {
  CachedText& cached = texts_[text.objectId().serial];
  if (cached.frame == 0 || cached.text != text.text() || !(cached.style == style)) {
    cached.text = text.text();
    cached.style = style;
    cached.bitmap = TextRenderer::Instance().Render(text.text(), style);
  }
  cached.frame = frame_;
  return cached.bitmap;
}

TextStyle UiDrawer::StyleFor(const Text& text) {
  const RectTransform& rectTransform = *text.rectTransform();
  Rect area = rectTransform.rect();
  // Glyphs are drawn at the size they take on the screen, so they stay sharp.
  float scale = std::abs(rectTransform.lossyScale().y);
  TextStyle style;
  style.font = text.font();
  style.pixelSize = static_cast<int>(std::lround(text.fontSize() * scale));
  style.minPixelSize = static_cast<int>(std::lround(text.minFontSize() * scale));
  // Box and font use the same scale: font size 14 in a box 100 wide at scale 2 becomes 28 pixels
  // wrapped at 200. Overflow passes 0, which turns the limit off.
  style.wrapWidth = text.horizontalOverflow() == Text::HorizontalOverflow::Wrap ? area.width * scale : 0;
  style.maxHeight = text.verticalOverflow() == Text::VerticalOverflow::Truncate ? area.height * scale : 0;
  style.lineSpacing = text.lineSpacing();
  style.alignX = TextAnchorFraction(text.alignment()).x;
  return style;
}

void UiDrawer::DrawText(const Text& text, RenderContext& context) {
  Color drawn = text.DrawnColor();
  if (drawn.a <= 0 || text.text().empty()) return;
  const RectTransform& rectTransform = *text.rectTransform();
  Rect area = rectTransform.rect();
  float scale = std::abs(rectTransform.lossyScale().y);
  // The bitmap's size is divided by the scale below.
  if (scale <= 0) return;
  Vec2 fraction = TextAnchorFraction(text.alignment());
  const TextBitmap& bitmap = TextFor(text, StyleFor(text));
  if (!bitmap.texture) return;
  // Back from screen pixels to local units, because the world transform applies the scale again:
  // 200 pixels at scale 2 are 100 units.
  float w = bitmap.texture->width() / scale, h = bitmap.texture->height() / scale;
  // The fractions share out the space left over: 0 puts the bitmap at the rect's lower bound, 1 at
  // its upper.
  Rect placed{area.x + (area.width - w) * fraction.x, area.y + (area.height - h) * fraction.y, w, h};
  const Material* material = text.material() ? text.material().get() : &DefaultMaterial();
  AddPolygon(context, RectPoints(placed), WorldAffine(rectTransform), placed, {0, 0, 1, 1}, Color32::From(drawn),
             bitmap.texture.get(), material);
}

}  // namespace engine
