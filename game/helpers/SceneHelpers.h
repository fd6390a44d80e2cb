#pragma once
// Small operations on object trees that several screens share.
namespace engine {
class GameObject;
}

namespace MyUtils {

// The object and every descendant get the render layer.
void SetLayerRecursively(engine::GameObject* object, int layer);
// Destroys every child, last first.
void RemoveAllChildren(engine::GameObject* node);

}  // namespace MyUtils
