/*
 * Lists, finds and destroys a scene's root objects; a path below the root is resolved by
 * GameObject.
 */
#include "engine/core/Scene.h"

#include "engine/base/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/PathStep.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defined here because unique_ptr needs the complete GameObject to delete the roots, and the
// header only declares it.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> list;
  list.reserve(roots_.size());
  for (const auto& root : roots_) list.push_back(root.get());
  return list;
}

GameObject* Scene::GetRoot(int index) const {
  ENGINE_ASSERT(index >= 0 && index < rootCount(), "GetRoot index out of range");
  return roots_[static_cast<std::size_t>(index)].get();
}

GameObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  // Without a slash, npos makes this the whole path.
  const std::string_view first = path.substr(0, slash);
  GameObject* root = PathStep(first).Pick(roots_);
  if (!root || slash == std::string_view::npos) return root;
  return root->Find(path.substr(slash + 1));
}

void Scene::DestroyAll() {
  // OnDestroy may make new roots; they go too, as long as each round removes some.
  std::size_t before;
  do {
    before = roots_.size();
    // A copy, as roots_ changes during the loop. If callbacks turn 3 roots into 3 new ones, the
    // size has not fallen and the rounds end.
    std::vector<GameObject*> roots = rootObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) GameObject::DestroyImmediate(*it);
  } while (!roots_.empty() && roots_.size() < before);
}

}  // namespace engine
