#pragma once
// Fades the graphics of a scrolled list out over a band at the top and the
// bottom of its viewport, instead of cutting them off hard. It gives every
// graphic of the content one shared material of the soft vertical mask shader
// and feeds it the viewport's vertical bounds as fractions of the screen
// height from the top. The top band shrinks to nothing while the list rests
// at its top, so the first row is never faded.
//
// Graphics added to the content after Create keep their own material until
// Create runs again.
#include <array>
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class RectTransform;
class ScrollRect;
}  // namespace engine

class VerticalScrollSoftMask : public engine::Behaviour {
  ENGINE_COMPONENT(VerticalScrollSoftMask)

 public:
  // Band height at construction, in pixels.
  static constexpr float DEFAULT_EDGE_PIXELS = 20;

  // Prepares the scroll view's content; nullptr, changing nothing, when the
  // shader is missing. Calling it again on a prepared view starts over with a
  // new material and fresh bands, and follows the view only once.
  static VerticalScrollSoftMask* Create(engine::ScrollRect& scrollView, float edgeSize);
  // The component on `content`, added when missing, set up for `viewport`.
  static VerticalScrollSoftMask* Create(engine::GameObject& content, engine::RectTransform& viewport, float edgeSize);

  float TopEdgePixels() const { return _topPixels; }
  // Also the full height the top band returns to when the list scrolls.
  void SetTopEdgePixels(float pixels);
  float BottomEdgePixels() const { return _bottomPixels; }
  void SetBottomEdgePixels(float pixels);

  // Keeps the material in step when the content's size or the viewport's
  // place on the screen changes.
  void LateUpdate() override;

  engine::Ref<engine::ScrollRect> subscribedScrollRect;
  float defaultTopEdgeSize = DEFAULT_EDGE_PIXELS;
  std::shared_ptr<engine::Material> mat;
  engine::Ref<engine::RectTransform> ClipRT;

 private:
  void Init(engine::RectTransform& viewport, float edgeSize);
  // The top band follows the content's anchored y: 0 at the top of the list,
  // growing as the list scrolls up.
  void ApplyScroll();
  void SendMaterialValues();
  // The viewport in screen pixels from the lower-left corner.
  engine::Rect ViewportOnScreen();

  float _topPixels = DEFAULT_EDGE_PIXELS;
  float _bottomPixels = DEFAULT_EDGE_PIXELS;
  std::array<engine::Vec3, 4> corners{};
  // What the material values were last worked out from.
  engine::Vec2 sentContentSize;
  engine::Rect sentViewport;
};
