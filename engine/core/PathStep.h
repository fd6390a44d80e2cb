#pragma once
// One step of an object path names a child: by its name (the first child of
// that name), or, where children share a name, by the name and the child's
// place among them counted from 0 ("Trigger[3]"). A child whose own name is
// the whole step is found first, brackets and all.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class PathStep {
 public:
  explicit PathStep(std::string_view step);

  // The object of `objects` (GameObject pointers of any kind) the step names.
  template <class Range>
  GameObject* Pick(const Range& objects) const {
    for (const auto& object : objects)
      if (NameOf(*object) == step_) return std::to_address(object);
    if (index_ < 0) return nullptr;
    int seen = 0;
    for (const auto& object : objects)
      if (NameOf(*object) == name_ && seen++ == index_) return std::to_address(object);
    return nullptr;
  }

 private:
  static const std::string& NameOf(const GameObject& object);

  std::string_view step_;
  std::string_view name_;
  int index_ = -1;  // none: the step is a plain name
};

// The step that names `siblings[index]`: its name, with its place when
// another sibling has the same name.
std::string StepTo(const std::vector<GameObject*>& siblings, std::size_t index);

}  // namespace engine
