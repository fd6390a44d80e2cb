/*
 * Keeps one offset table per component class and numbers the types that index it.
 */
#include "engine/core/ComponentCasts.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine::detail {

ComponentCasts& ComponentCasts::Of(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::unique_ptr<ComponentCasts>> tables;
  std::unique_ptr<ComponentCasts>& table = tables[std::type_index(type)];
  // Made on first ask and never erased, so the pointer kept by AttachTo stays valid.
  if (!table) table = std::make_unique<ComponentCasts>();
  return *table;
}

void ComponentCasts::Learn(int target, std::ptrdiff_t offset) {
  const auto index = static_cast<std::size_t>(target);
  // Learning target 5 first leaves 0 to 4 UNKNOWN, so those still go through dynamic_cast.
  if (index >= offsets_.size()) offsets_.resize(index + 1, UNKNOWN);
  offsets_[index] = offset;
}

int NewCastTarget() {
  static int count = 0;
  return count++;
}

}  // namespace engine::detail
