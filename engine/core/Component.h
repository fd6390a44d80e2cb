#pragma once
// Component: a piece of behaviour or data attached to one GameObject.
// Every concrete component class puts ENGINE_COMPONENT(ClassName) in its body.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ComponentCasts.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class Properties;

class Component : public Object {
 public:
  ~Component() override = default;

  // The owner; nullptr only for a component not attached yet (a fresh Clone).
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  template <class T>
  T* GetComponent() const;

  virtual std::string_view TypeName() const = 0;
  // This component as a Behaviour, or nullptr: the lifecycle asks on every
  // activation, which a dynamic_cast would make costly.
  virtual Behaviour* AsBehaviour() { return nullptr; }
  // This component as a T (its class, a base or an interface), or nullptr.
  // Once attached, only the first ask per class and T uses RTTI.
  template <class T>
  T* As();
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<const T>();
  }
  // A copy made with the copy constructor; Instantiate attaches it to the copy.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Settings from a template, applied before the object wakes. Unknown keys
  // are the component's business to report.
  virtual void Configure(const Properties& properties) { (void)properties; }
  // "TypeName on 'Canvas/Popup'" for log lines.
  std::string Describe() const;

 protected:
  Component() = default;
  Component(const Component& other) : Object(other) {}

 private:
  friend class GameObject;
  friend struct detail::WorldState;
  void AttachTo(GameObject* owner) {
    gameObject_ = owner;
    casts_ = &detail::ComponentCasts::Of(typeid(*this));
  }
  template <class T>
  T* LearnCast();

  GameObject* gameObject_ = nullptr;
  detail::ComponentCasts* casts_ = nullptr;  // of this component's own class, once attached
};

template <class T>
T* Component::As() {
  using Casts = detail::ComponentCasts;
  const std::ptrdiff_t offset = casts_ ? casts_->OffsetOf(detail::CastTarget<std::remove_cv_t<T>>()) : Casts::UNKNOWN;
  if (offset == Casts::UNKNOWN) [[unlikely]]
    return LearnCast<T>();
  return offset == Casts::ABSENT ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
}

template <class T>
T* Component::LearnCast() {
  T* typed = dynamic_cast<T*>(this);
  if (casts_) {
    const std::ptrdiff_t offset = typed ? reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(this)
                                        : detail::ComponentCasts::ABSENT;
    casts_->Learn(detail::CastTarget<std::remove_cv_t<T>>(), offset);
  }
  return typed;
}

}  // namespace engine

// Gives the class its type name (as written) and Clone via the copy constructor.
#define ENGINE_COMPONENT(ClassName)                                                                          \
 public:                                                                                                     \
  static constexpr std::string_view StaticTypeName() { return #ClassName; }                                  \
  std::string_view TypeName() const override { return #ClassName; }                                          \
  std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<ClassName>(*this); } \
                                                                                                             \
 private:
