#pragma once
// Ref<T>: a non-owning handle to a GameObject or Component. It never dangles:
// Get() returns nullptr once the object has been removed from the world.
//
// Deliberate choice: Destroy(obj) only marks the object (obj->IsDestroyed());
// the Ref keeps reading it until the end of the frame, when the object is
// actually removed. DestroyImmediate empties it at once.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) {
    if (object) id_ = static_cast<const Object*>(object)->objectId();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    Object* object = detail::ResolveObject(id_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
