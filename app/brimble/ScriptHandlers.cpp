/*
 * Supplies the functions behind a script's commands. Each returns an empty text on success and
 * otherwise a message saying what went wrong. Tap and Tree first let ObjectTree explain a path
 * that cannot be used.
 */
#include "ScriptHandlers.h"

#include <cstdio>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ObjectTree.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"

namespace {

// As the event system decides for a pointer: an enabled click handler that
// would take the click, and no canvas group above that lets pointers through.
bool TakesClick(const engine::GameObject& object) {
  if (!engine::CanvasGroup::GroupBlocksRaycasts(object)) return false;
  for (engine::Component* component : object.components()) {
    const auto* handler = dynamic_cast<const engine::IPointerClickHandler*>(component);
    const auto* behaviour = dynamic_cast<const engine::Behaviour*>(component);
    // A component that is no Behaviour has no enabled state, so it counts as enabled.
    if (handler && handler->AcceptsClick() && (!behaviour || behaviour->isActiveAndEnabled())) return true;
  }
  return false;
}

std::string Tap(std::string_view path) {
  if (std::string problem = engine::ObjectTree::Explain(path); !problem.empty()) return problem;
  // The path is known to be usable by now, so a refusal means that nothing there took the click.
  if (engine::EventSystem::Current()->Tap(path)) return {};
  return "nothing at \"" + std::string(path) + "\" takes a click";
}

std::string Screenshot(const std::filesystem::path& file) {
  return engine::WriteScreenshot(file) ? std::string() : "could not write \"" + file.string() + "\"";
}

std::string Tree(std::string_view path) {
  // An empty path stands for every root and has nothing to explain.
  if (!path.empty()) {
    if (std::string problem = engine::ObjectTree::Explain(path); !problem.empty()) return problem;
  }
  PrintObjectTree(path);
  return {};
}

}  // namespace

// The functions are matched by position, so their order must follow the members of Handlers.
engine::ScriptRunner::Handlers GameScriptHandlers() { return {Tap, Screenshot, Tree}; }

void PrintObjectTree(std::string_view path) {
  std::fputs(engine::ObjectTree::Print(path, TakesClick).c_str(), stdout);
  // Flushed at once because standard output is buffered in blocks when it is piped, and the tree
  // would otherwise appear late among the lines of standard error.
  std::fflush(stdout);
}
