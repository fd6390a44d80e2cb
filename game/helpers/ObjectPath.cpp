/*
 * Settles the starting point first, the scene or an ancestor, then hands the remaining path to the
 * engine's lookup.
 */
#include "game/helpers/ObjectPath.h"

#include "engine/core/Scene.h"

namespace MyUtils {

engine::GameObject* FindRelative(const engine::GameObject* from, std::string_view path) {
  if (!from) return nullptr;
  if (path.starts_with('/')) {
    path.remove_prefix(1);
    if (engine::Scene* scene = const_cast<engine::GameObject*>(from)->root()->scene()) return scene->Find(path);
    return nullptr;
  }
  const engine::GameObject* base = from;
  while (path.starts_with("../")) {
    base = base->parent();
    // From B in A/B, with A the root, "../../C" runs out of parents and gives null.
    if (!base) return nullptr;
    path.remove_prefix(3);
  }
  if (path == "..") return base->parent();
  if (path.empty() || path == ".") return const_cast<engine::GameObject*>(base);
  return base->Find(path);
}

}  // namespace MyUtils
