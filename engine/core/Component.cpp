/*
 * Answers questions about a component's place through its owner, with a fallback while it has
 * none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

std::string Component::Describe() const {
  std::string text(TypeName());
  return gameObject_ ? text + " on '" + gameObject_->HierarchyPath() + "'" : text + " (not attached)";
}

}  // namespace engine
