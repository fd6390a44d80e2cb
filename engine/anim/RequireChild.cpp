/*
 * Looks up objects by child path for a component and words the error when the lookup fails.
 * RequireChildObject, like the RequireChild template in the header, ends a failed lookup in
 * ReportMissingChild, which asks TemplateSourceOf and ObjectPath where the owner stands.
 */
#include "engine/anim/RequireChild.h"

#include <vector>

#include "engine/anim/Template.h"
#include "engine/base/Log.h"

namespace engine {

std::string ObjectPath(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* node = &object; node; node = node->parent()) chain.push_back(node);
  std::string path;
  // The chain was collected from the object up to its root, so it is read backwards: Leaf, Child,
  // Root gives "Root/Child/Leaf".
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name();
  }
  return path;
}

std::string TemplateSourceOf(const GameObject& object) {
  // Template::Instantiate adds the marker after ConfigureAll, so a report made during Configure
  // finds none for its own tree yet.
  const auto* marker = object.GetComponentInParent<TemplateSource>(true);
  return marker ? marker->source : std::string();
}

void ReportMissingChild(const Component& owner, std::string_view path, std::string_view missingType) {
  const GameObject* object = owner.gameObject();
  std::string source = object ? TemplateSourceOf(*object) : std::string();
  // An owner without an object still gets a full line, starting "(no template): (detached): " and
  // its type name.
  std::string context = (source.empty() ? std::string("(no template)") : source) + ": " +
                        (object ? ObjectPath(*object) : std::string("(detached)")) + ": " +
                        std::string(owner.TypeName());
  std::string what = missingType.empty() ? "needs the child \"" + std::string(path) + "\", which is missing"
                                         : "needs a " + std::string(missingType) + " on the child \"" +
                                               std::string(path) + "\", which has none";
  // Logged, not counted against the template: the owner goes on without the
  // element, so the rest of the screen still works.
  LogError(context + ": " + what);
}

GameObject* RequireChildObject(const Component& owner, std::string_view path) {
  GameObject* found = owner.gameObject() ? owner.gameObject()->Find(path) : nullptr;
  if (!found) ReportMissingChild(owner, path, {});
  return found;
}

}  // namespace engine
