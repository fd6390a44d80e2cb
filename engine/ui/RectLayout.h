#pragma once
// The arithmetic of anchored rectangles, kept free of objects so it can be
// checked on its own. All values are in the parent's local space: the parent's
// rect has its origin at the parent's pivot.
#include "engine/base/Math.h"

namespace engine {

struct RectAnchoring {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  // The widest the element may be, width over height; a wider rect is
  // narrowed about its pivot (a portrait area pillar-boxed on a landscape
  // screen). 0 leaves the width as anchored.
  float maxAspect = 0;
};

// The element's size: the stretch between its anchors plus sizeDelta,
// narrowed to maxAspect.
Vec2 AnchoredSize(const Rect& parentRect, const RectAnchoring& anchoring);

// The element's own rect with its pivot at the origin.
Rect AnchoredLocalRect(const Rect& parentRect, const RectAnchoring& anchoring);

// Where the element's pivot sits in the parent's space.
Vec2 AnchoredPivotPosition(const Rect& parentRect, const RectAnchoring& anchoring);

// The anchoredPosition that puts the pivot at `pivotPosition` (the inverse of
// AnchoredPivotPosition).
Vec2 AnchoredPositionFor(const Rect& parentRect, const RectAnchoring& anchoring, Vec2 pivotPosition);

// Scale of a canvas drawn at `reference` size onto a `screen`: 0 matches the
// width, 1 the height, in between blends the two logarithmically.
float CanvasScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
// The scale that fits the whole `reference` rect on the `screen`: it matches
// the width on screens narrower than the reference, the height on wider ones,
// so the canvas grows along the other axis.
float CanvasExpandScaleFactor(Vec2 screen, Vec2 reference);

}  // namespace engine
