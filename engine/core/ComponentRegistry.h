#pragma once
// Component types creatable by name (templates name their components). The
// registry is process-wide: it holds types, not live objects. Modules register
// from an explicit function (never a static initialiser, which static
// libraries drop); registering a type again is harmless.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static void Register() {
    Register(std::string(T::StaticTypeName()), [] { return std::make_unique<T>(); });
    if constexpr (std::is_base_of_v<Behaviour, T>) RegisterFrameCallbacks(typeid(T), Behaviour::FrameCallbacksOf<T>());
  }
  static void Register(std::string typeName, Factory factory);
  static bool IsRegistered(std::string_view typeName);
  // nullptr when the name is unknown; the caller reports it with its context.
  static std::unique_ptr<Component> Create(std::string_view typeName);
  static std::vector<std::string> RegisteredNames();
  // The frame callbacks a registered Behaviour class overrides; every one
  // for a class that was not registered.
  static std::uint8_t FrameCallbacksOf(const std::type_info& type);

 private:
  static void RegisterFrameCallbacks(const std::type_info& type, std::uint8_t callbacks);
};

// Transform and the other types of engine/core.
void RegisterCoreComponents();

}  // namespace engine
