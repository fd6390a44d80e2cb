/*
 * Walks or switches object trees; a null object, node or reference makes each of the three calls
 * do nothing.
 */
#include "game/helpers/SceneHelpers.h"

#include "engine/core/GameObject.h"

namespace MyUtils {

void SetLayerRecursively(engine::GameObject* object, int layer) {
  if (!object) return;
  object->SetLayer(layer);
  for (engine::GameObject* child : object->children()) SetLayerRecursively(child, layer);
}

void RemoveAllChildren(engine::GameObject* node) {
  if (!node) return;
  auto children = node->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine::GameObject::Destroy(*it);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  // Resolved once, so the object tested is the one switched.
  if (engine::GameObject* shown = object.Get()) shown->SetActive(active);
}

}  // namespace MyUtils
