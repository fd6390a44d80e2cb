/*
 * Builds interface elements in code under one shared canvas. The helpers build on each other: a
 * panel and a text are each an element with one component added, and a button is a panel with a
 * text inside. Callers pass OverlayCanvas or an element below it as the parent.
 */
#include "sdk/desktop/base/Overlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

engine::GameObject& OverlayCanvas() {
  engine::SceneManager& scenes = engine::World::Current().scenes();
  // The canvas is looked up by name in the scene that outlives loads, so no pointer is kept here
  // that could dangle when the World changes. The name must therefore stay unique among the
  // objects there.
  if (engine::GameObject* found = scenes.dontDestroyOnLoadScene().Find(OVERLAY_CANVAS_NAME)) return *found;
  engine::GameObject* canvas = engine::GameObject::Create(OVERLAY_CANVAS_NAME);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->SetSortingOrder(OVERLAY_SORTING_ORDER);
  scenes.DontDestroyOnLoad(canvas);
  return *canvas;
}

engine::GameObject* AddOverlayElement(std::string name, engine::GameObject& parent, engine::Rect area) {
  engine::GameObject* element = engine::GameObject::Create(std::move(name), &parent);
  auto* rect = element->AddComponent<engine::RectTransform>();
  // The area {0.25, 0.1, 0.5, 0.2} gives anchors from (0.25, 0.1) to (0.75, 0.3). With no offset
  // and a zero size delta, the element fills exactly that part of its parent and follows it when
  // it is resized.
  rect->SetAnchorMin({area.x, area.y});
  rect->SetAnchorMax({area.xMax(), area.yMax()});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({0, 0});
  return element;
}

engine::Image* AddOverlayPanel(std::string name, engine::GameObject& parent, engine::Rect area, engine::Color color) {
  auto* image = AddOverlayElement(std::move(name), parent, area)->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Text* AddOverlayText(std::string name, engine::GameObject& parent, engine::Rect area, std::string text,
                             int fontSize) {
  auto* label = AddOverlayElement(std::move(name), parent, area)->AddComponent<engine::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Without this a caption would take the pointer in place of the button face it covers.
  label->SetRaycastTarget(false);
  return label;
}

engine::Button* AddOverlayButton(std::string name, engine::GameObject& parent, engine::Rect area, std::string caption) {
  engine::Image* face = AddOverlayPanel(std::move(name), parent, area, {0.95f, 0.95f, 0.95f, 1});
  // The caption is a child of the face with the area {0, 0, 1, 1}, so it covers the whole button
  // and is centred on it.
  engine::Text* label = AddOverlayText("Caption", *face->gameObject(), {0, 0, 1, 1}, std::move(caption), 40);
  label->SetColor({0.1f, 0.1f, 0.1f, 1});
  return face->gameObject()->AddComponent<engine::Button>();
}

}  // namespace sdk
