/*
 * Parses a path step into a name and a place, and writes that form for a given sibling.
 */
#include "engine/core/PathStep.h"

#include <charconv>

#include "engine/core/GameObject.h"

namespace engine {

PathStep::PathStep(std::string_view step) : step_(step), name_(step) {
  const std::size_t open = step.rfind('[');
  // Requires at least one character between the brackets: "A[3]" has open 1 and size 4, which just
  // passes.
  if (open == std::string_view::npos || step.size() < open + 3 || step.back() != ']') return;
  const std::string_view digits = step.substr(open + 1, step.size() - open - 2);
  int index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // "A[2x]" or an overflowing number stays a plain name.
  if (error != std::errc() || end != digits.data() + digits.size() || index < 0) return;
  name_ = step.substr(0, open);
  index_ = index;
}

const std::string& PathStep::NameOf(const GameObject& object) { return object.name(); }

std::string StepTo(const std::vector<GameObject*>& siblings, std::size_t index) {
  const std::string& name = siblings[index]->name();
  int place = 0;
  bool shared = false;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (i == index || siblings[i]->name() != name) continue;
    shared = true;
    // In A, B, A the last becomes "A[1]" and the first "A[0]".
    if (i < index) ++place;
  }
  return shared ? name + "[" + std::to_string(place) + "]" : name;
}

}  // namespace engine
