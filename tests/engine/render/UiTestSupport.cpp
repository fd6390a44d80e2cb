/*
 * Gives the canvas a reference resolution equal to the static screen size, so its scale is 1, and
 * hangs elements below it by their lower-left rectangles.
 */
#include "UiTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace render_test {

engine::GameObject* MakeCanvas(int width, int height) {
  engine::Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  // The screen size is static and is not put back here, so it outlives the canvas.
  engine::Canvas::SetScreenSize(size);
  engine::GameObject* object = engine::GameObject::Create("Canvas");
  object->AddComponent<engine::RectTransform>();
  object->AddComponent<engine::Canvas>()->SetReferenceResolution(size);
  return object;
}

engine::GameObject* MakeElement(const char* name, engine::GameObject* parent, engine::Rect rect) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->AddComponent<engine::RectTransform>()->PlaceFromLowerLeft(rect);
  return object;
}

}  // namespace render_test
