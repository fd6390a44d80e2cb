#pragma once
// Game components look their elements up by child path when they wake:
//   hintButton = RequireChild<Button>(*this, "Stage/Hint");
// A missing element is a content error that names the template, the object
// and the path; the template still builds and the component does without it.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// "Root/Child/Leaf" from the object's root.
std::string ObjectPath(const GameObject& object);
// The template file the object's tree was built from, or "" for none.
std::string TemplateSourceOf(const GameObject& object);

// Reports that `owner` needs `path`; `missingType` empty: no object there,
// else the object has no component of that type.
void ReportMissingChild(const Component& owner, std::string_view path, std::string_view missingType);

// The object at `path` below the owner's object, or nullptr after a report.
GameObject* RequireChildObject(const Component& owner, std::string_view path);

// The component T of the object at `path` below the owner's object, or
// nullptr after a report.
template <class T>
T* RequireChild(const Component& owner, std::string_view path) {
  GameObject* found = owner.gameObject() ? owner.gameObject()->Find(path) : nullptr;
  T* typed = found ? found->GetComponent<T>() : nullptr;
  if (!typed) ReportMissingChild(owner, path, found ? T::StaticTypeName() : std::string_view());
  return typed;
}

}  // namespace engine
