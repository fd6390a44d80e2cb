#pragma once
// Small operations on object trees that several screens share.
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace MyUtils {

// The object and every descendant get the render layer.
void SetLayerRecursively(engine::GameObject* object, int layer);
// Destroys every child, last first.
void RemoveAllChildren(engine::GameObject* node);
// Shows or hides an optional part of a screen: a missing one is left alone.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

}  // namespace MyUtils
