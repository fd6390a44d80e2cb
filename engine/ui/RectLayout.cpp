/*
 * Computes anchored rects and canvas scales from plain values, holding no state. Size and pivot
 * position are worked out separately from the parent's rect, and both directions of the position
 * conversion share one anchor reference, which keeps them exact inverses.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The point between the anchors that the pivot refers to.
Vec2 AnchorReference(const Rect& parentRect, const RectAnchoring& a) {
  Vec2 parentSize{parentRect.width, parentRect.height};
  // With anchors 0 and 1, pivot 0.25 and a parent 200 wide starting at -100, the reference is -100
  // + 50 = -50.
  Vec2 anchor = a.anchorMin + Mul(a.anchorMax - a.anchorMin, a.pivot);
  return Vec2{parentRect.x, parentRect.y} + Mul(parentSize, anchor);
}

bool HasArea(Vec2 size) { return size.x > 0 && size.y > 0; }

}  // namespace

Vec2 AnchoredSize(const Rect& parentRect, const RectAnchoring& a) {
  Vec2 size = Mul(Vec2{parentRect.width, parentRect.height}, a.anchorMax - a.anchorMin) + a.sizeDelta;
  if (a.maxAspect > 0) size.x = std::min(size.x, size.y * a.maxAspect);
  return size;
}

Rect AnchoredLocalRect(const Rect& parentRect, const RectAnchoring& a) {
  Vec2 size = AnchoredSize(parentRect, a);
  return {-a.pivot.x * size.x, -a.pivot.y * size.y, size.x, size.y};
}

Vec2 AnchoredPivotPosition(const Rect& parentRect, const RectAnchoring& a) {
  return AnchorReference(parentRect, a) + a.anchoredPosition;
}

Vec2 AnchoredPositionFor(const Rect& parentRect, const RectAnchoring& a, Vec2 pivotPosition) {
  return pivotPosition - AnchorReference(parentRect, a);
}

float CanvasScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
  if (!HasArea(screen) || !HasArea(reference)) return 1.0f;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  // Blending logarithms balances opposite ratios: 2 and 0.5 at match 0.5 give 1, where a plain
  // average would give 1.25.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

float CanvasExpandScaleFactor(Vec2 screen, Vec2 reference) {
  if (!HasArea(screen) || !HasArea(reference)) return 1.0f;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

}  // namespace engine
