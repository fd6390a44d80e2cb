#pragma once
// Component types creatable by name (templates name their components). The
// registry is process-wide: it holds types, not live objects. Modules register
// from an explicit function (never a static initialiser, which static
// libraries drop); registering a type again is harmless.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static void Register() {
    Register(std::string(T::StaticTypeName()), [] { return std::make_unique<T>(); });
  }
  static void Register(std::string typeName, Factory factory);
  static bool IsRegistered(std::string_view typeName);
  // nullptr when the name is unknown; the caller reports it with its context.
  static std::unique_ptr<Component> Create(std::string_view typeName);
  static std::vector<std::string> RegisteredNames();
};

// Transform and the other types of engine/core.
void RegisterCoreComponents();

}  // namespace engine
