#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/base/Assert.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  return factories;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  ENGINE_ASSERT(factory, "ComponentRegistry::Register needs a factory");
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

void RegisterCoreComponents() { ComponentRegistry::Register<Transform>(); }

}  // namespace engine
