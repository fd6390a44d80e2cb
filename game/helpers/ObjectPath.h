#pragma once
// Scene objects named by a path relative to another object, as templates
// write them: "Stage/Hint" below it, "../Faucet" next to it, "/Stage" from
// the root of its tree.
#include <string_view>

#include "engine/core/GameObject.h"

namespace MyUtils {

engine::GameObject* FindRelative(const engine::GameObject* from, std::string_view path);

template <class T>
T* FindRelative(const engine::GameObject* from, std::string_view path) {
  engine::GameObject* found = FindRelative(from, path);
  return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace MyUtils
