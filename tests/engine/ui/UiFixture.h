#pragma once
// A World with a screen-space canvas, and elements placed in the pixels of
// their parent's rect from its lower-left corner.
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/World.h"
#include "engine/ui/RectLayout.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace ui_test {

struct UiWorld {
  // `screen` pixels; the canvas is drawn at `reference` and scaled to cover it.
  explicit UiWorld(engine::Vec2 screen = {720, 1280}, engine::Vec2 reference = {720, 1280});
  ~UiWorld();
  engine::World world;
  engine::GameObject* canvas = nullptr;
};

engine::GameObject* MakeElement(const char* name, engine::GameObject* parent, engine::Rect rect);
// An element laid out by anchors, pivot, position and size.
engine::GameObject* MakeAnchored(const char* name, engine::GameObject* parent, const engine::RectAnchoring& anchoring);
// An element with an Image that takes pointers.
engine::GameObject* MakeImage(const char* name, engine::GameObject* parent, engine::Rect rect);
engine::RectTransform* RectOf(engine::GameObject* object);

}  // namespace ui_test
