/*
 * Builds the small scenes that the UI tests share: UiWorld sets the screen and makes the root
 * canvas, and the helper functions hang elements below it. The screen size is static, so the
 * destructor has to reset it.
 */
#include "UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

using namespace engine;

UiWorld::UiWorld(Vec2 screen, Vec2 reference) {
  Canvas::SetScreenSize(screen);
  canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>()->SetReferenceResolution(reference);
}

// Later tests start from the default screen.
UiWorld::~UiWorld() { Canvas::SetScreenSize(Canvas::DEFAULT_REFERENCE_RESOLUTION); }

// Gives null for an object whose transform is not a RectTransform.
RectTransform* RectOf(GameObject* object) { return dynamic_cast<RectTransform*>(object->transform()); }

GameObject* MakeElement(const char* name, GameObject* parent, Rect rect) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<RectTransform>()->PlaceFromLowerLeft(rect);
  return object;
}

// Sets the anchoring values one by one instead of deriving them from a rectangle, for elements
// that stretch or follow an edge of their parent.
GameObject* MakeAnchored(const char* name, GameObject* parent, const RectAnchoring& anchoring) {
  GameObject* object = GameObject::Create(name, parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchorMin(anchoring.anchorMin);
  rect->SetAnchorMax(anchoring.anchorMax);
  rect->SetPivot(anchoring.pivot);
  rect->SetAnchoredPosition(anchoring.anchoredPosition);
  rect->SetSizeDelta(anchoring.sizeDelta);
  rect->SetMaxAspect(anchoring.maxAspect);
  return object;
}

GameObject* MakeImage(const char* name, GameObject* parent, Rect rect) {
  GameObject* object = MakeElement(name, parent, rect);
  // The image gives the element a graphic for raycasts to hit.
  object->AddComponent<Image>();
  return object;
}

}  // namespace ui_test
