/*
 * Holds two process-wide tables: factories by type name, and frame callback bits by class.
 * Registering a Behaviour class through the template fills both, any other component only the
 * first. The string overload adds a factory alone.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Assert.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// A local static exists from the first call on, whatever runs first. std::less<> lets find take a
// string_view without building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  return factories;
}
std::unordered_map<std::type_index, std::uint8_t>& FrameCallbacks() {
  static std::unordered_map<std::type_index, std::uint8_t> callbacks;
  return callbacks;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  ENGINE_ASSERT(factory, "ComponentRegistry::Register needs a factory");
  // Assignment replaces an earlier factory of the same name, so the last registration wins.
  Factories()[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
  return Factories().find(typeName) != Factories().end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  auto it = Factories().find(typeName);
  return it == Factories().end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Factories()) names.push_back(name);
  return names;
}

void ComponentRegistry::RegisterFrameCallbacks(const std::type_info& type, std::uint8_t callbacks) {
  FrameCallbacks()[type] = callbacks;
}

std::uint8_t ComponentRegistry::FrameCallbacksOf(const std::type_info& type) {
  auto it = FrameCallbacks().find(type);
  // All three bits are the cautious answer: a needless call runs an empty base method, while a
  // missing bit would silence an override.
  if (it == FrameCallbacks().end()) return EVERY_FRAME_CALLBACK;
  return it->second;
}

void RegisterCoreComponents() { ComponentRegistry::Register<Transform>(); }

}  // namespace engine
