#pragma once
// The objects of the loaded scenes as scripts name them: a '/' separated path
// from a root of the active scene, or else of the objects kept across scene
// loads ("Game/Canvas/Popups/Popup Main Menu"); the first object of a name
// wins at each step, and "Name[n]" picks the n-th of children named alike
// (engine/core/PathStep.h), as the printed tree names them. For testers writing scripts: why a path misses, and
// what there is to tap.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class ObjectTree {
 public:
  // Whether an object would take a click now.
  using ClickTest = std::function<bool(const GameObject& object)>;

  // Why `path` names no active object: the deepest part of it that exists
  // and that part's active children, or the part that is inactive. Empty
  // when the path names an active object.
  static std::string Explain(std::string_view path);

  // The active objects at and below `path` (below every root when it is
  // empty), one path a line in scene order, " [click]" after each that takes
  // a click. Empty when the path names no active object.
  static std::string Print(std::string_view path, const ClickTest& takesClick);
};

}  // namespace engine
