/*
 * Resolves script paths against the live scene objects and lists what is active below them.
 * Explain and Print share one walk, Follow, which yields either an object or the reason there is
 * none; Explain returns the reason and Print the listing. Nothing is cached, so each call sees the
 * scenes as they are at that moment.
 */
#include "engine/platform/ObjectTree.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Roots of the active scene come first, so they win over kept objects of the same name. Without a
// World the list is empty and every path misses.
std::vector<GameObject*> SceneRoots() {
  World* world = World::CurrentOrNull();
  if (!world) return {};
  std::vector<GameObject*> roots = world->scenes().activeScene().rootObjects();
  std::vector<GameObject*> kept = world->scenes().dontDestroyOnLoadScene().rootObjects();
  roots.insert(roots.end(), kept.begin(), kept.end());
  return roots;
}

// Inactive objects are left out: with A and C active and B not, the result is "A", "C" in quotes.
std::string ActiveNames(const std::vector<GameObject*>& objects) {
  std::string names;
  for (const GameObject* object : objects) {
    if (!object->activeSelf()) continue;
    names += (names.empty() ? "\"" : ", \"") + object->name() + "\"";
  }
  return names.empty() ? "none" : names;
}

struct Walk {
  GameObject* object = nullptr;  // the active object at the path
  std::string problem;           // why there is none
};

// For "Game/Canvas" the first turn looks for "Game" among the roots and leaves "Canvas"; the
// second looks among Game's children and leaves nothing, which ends the loop. The body runs at
// least once, so an empty path searches for an object with an empty name.
Walk Follow(std::string_view path) {
  std::vector<GameObject*> level = SceneRoots();
  std::string reached;
  GameObject* object = nullptr;
  do {
    const std::size_t slash = path.find('/');
    const std::string step(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    object = nullptr;
    for (GameObject* candidate : level) {
      if (candidate->name() == step) {
        // Taken even if it is inactive: a later active sibling of the same name is not tried.
        object = candidate;
        break;
      }
    }
    if (!object) {
      return {nullptr, (reached.empty() ? "no object \"" + step + "\" at the top of the scene; its active objects: "
                                        : "\"" + reached + "\" has no child \"" + step + "\"; its active children: ") +
                           ActiveNames(level)};
    }
    reached += (reached.empty() ? "" : "/") + step;
    if (!object->activeSelf()) return {nullptr, "\"" + reached + "\" is inactive"};
    level = object->children();
  } while (!path.empty());
  return {object, {}};
}

// Depth first, parent before children. The caller must have checked that the object itself is
// active; an inactive child hides its whole subtree.
void PrintBelow(const GameObject& object, const std::string& path, const ObjectTree::ClickTest& takesClick,
                std::string& out) {
  out += path;
  if (takesClick(object)) out += " [click]";
  out += '\n';
  for (const GameObject* child : object.children()) {
    if (child->activeSelf()) PrintBelow(*child, path + "/" + child->name(), takesClick, out);
  }
}

}  // namespace

std::string ObjectTree::Explain(std::string_view path) { return Follow(path).problem; }

std::string ObjectTree::Print(std::string_view path, const ClickTest& takesClick) {
  std::string out;
  if (path.empty()) {
    for (const GameObject* root : SceneRoots()) {
      if (root->activeSelf()) PrintBelow(*root, root->name(), takesClick, out);
    }
    return out;
  }
  // Follow hands out active objects only, as PrintBelow requires; a path that misses leaves the
  // text empty.
  if (GameObject* object = Follow(path).object) PrintBelow(*object, std::string(path), takesClick, out);
  return out;
}

}  // namespace engine
