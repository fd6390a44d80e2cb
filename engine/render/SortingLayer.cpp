/*
 * Keeps one process-wide list of layer names in which a name's index is its draw position.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& Names() {
  static std::vector<std::string> names{std::string(SortingLayer::DEFAULT)};
  return names;
}

}  // namespace

// {"Back", "Front"} becomes {"Default", "Back", "Front"}, which puts "Front" at 2.
void SortingLayer::SetLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), DEFAULT) == names.end()) {
    names.insert(names.begin(), std::string(DEFAULT));
  }
  Names() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() { return Names(); }

// A name listed twice counts at its first position.
int SortingLayer::ValueOf(std::string_view name) {
  const auto& names = Names();
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace engine
