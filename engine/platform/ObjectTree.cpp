/*
 * Resolves '/' separated paths to active objects one level at a time, and prints the active tree
 * as such paths. Follow does the walk for both public methods: Explain keeps its problem text,
 * Print its object. Steps are named by StepTo from the full list of siblings, inactive ones
 * included, because Follow hands PathStep that same full list to pick from.
 */
#include "engine/platform/ObjectTree.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PathStep.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The active scene's roots come first, so they win over kept objects of the same name. Without a
// World there are no roots, and every path misses.
std::vector<GameObject*> SceneRoots() {
  World* world = World::CurrentOrNull();
  if (!world) return {};
  std::vector<GameObject*> roots = world->scenes().activeScene().rootObjects();
  std::vector<GameObject*> kept = world->scenes().dontDestroyOnLoadScene().rootObjects();
  roots.insert(roots.end(), kept.begin(), kept.end());
  return roots;
}

std::string ActiveNames(const std::vector<GameObject*>& objects) {
  std::string names;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]->activeSelf()) continue;
    // The index counts inactive siblings too, so it must be the one in the unfiltered list.
    names += (names.empty() ? "\"" : ", \"") + StepTo(objects, i) + "\"";
  }
  return names.empty() ? "none" : names;
}

struct Walk {
  GameObject* object = nullptr;  // the active object at the path
  std::string problem;           // why there is none
};

Walk Follow(std::string_view path) {
  std::vector<GameObject*> level = SceneRoots();
  std::string reached;
  GameObject* object = nullptr;
  // For "Game/Canvas" the first pass takes the step "Game" and leaves "Canvas". "Game/" leaves
  // nothing and ends at Game. An empty path still makes one pass, looking for a step with an empty
  // name.
  do {
    const std::size_t slash = path.find('/');
    const std::string step(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    object = PathStep(step).Pick(level);
    if (!object) {
      return {nullptr, (reached.empty() ? "no object \"" + step + "\" at the top of the scene; its active objects: "
                                        : "\"" + reached + "\" has no child \"" + step + "\"; its active children: ") +
                           ActiveNames(level)};
    }
    reached += (reached.empty() ? "" : "/") + step;
    // Checked at every level, so an object that is returned has no inactive ancestor along the
    // path. The walk stops at the first inactive one, even if the rest of the path exists.
    if (!object->activeSelf()) return {nullptr, "\"" + reached + "\" is inactive"};
    level = object->children();
  } while (!path.empty());
  return {object, {}};
}

// Depth first, parent before children. An inactive child is skipped with everything below it,
// whatever the state of its own children.
void PrintBelow(const GameObject& object, const std::string& path, const ObjectTree::ClickTest& takesClick,
                std::string& out) {
  out += path;
  if (takesClick(object)) out += " [click]";
  out += '\n';
  const std::vector<GameObject*> children = object.children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i]->activeSelf()) PrintBelow(*children[i], path + "/" + StepTo(children, i), takesClick, out);
  }
}

}  // namespace

std::string ObjectTree::Explain(std::string_view path) { return Follow(path).problem; }

std::string ObjectTree::Print(std::string_view path, const ClickTest& takesClick) {
  std::string out;
  if (path.empty()) {
    const std::vector<GameObject*> roots = SceneRoots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
      if (roots[i]->activeSelf()) PrintBelow(*roots[i], StepTo(roots, i), takesClick, out);
    }
    return out;
  }
  // A path that misses prints nothing here; the reason comes from Explain.
  if (GameObject* object = Follow(path).object) PrintBelow(*object, std::string(path), takesClick, out);
  return out;
}

}  // namespace engine
