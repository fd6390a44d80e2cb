#pragma once
// Identity shared by GameObject and Component: a slot in the world's object
// table plus a serial that is never reused in the process, so a handle to a
// removed object (even one from an earlier World) can never reach a new one.
#include <cstdint>

namespace engine {

namespace detail {
struct WorldState;
}

struct ObjectId {
  std::uint32_t slot = 0;
  std::uint64_t serial = 0;  // 0: no object
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  ObjectId objectId() const { return id_; }
  // True from the moment Destroy takes effect (at once for Destroy without a
  // delay) until the object is removed; a marked object gets no callbacks.
  bool IsDestroyed() const { return destroyMarked_; }

 protected:
  Object() = default;
  // A copy is a new object: it gets its own identity when it joins a world.
  Object(const Object&) {}
  // Leaves the world's table if it is still in it.
  void Unregister();

 private:
  friend struct detail::WorldState;
  friend class GameObject;
  friend class Behaviour;
  ObjectId id_;
  bool destroyMarked_ = false;
  bool removing_ = false;  // DestroyImmediate is running its callbacks
};

namespace detail {
// The live object behind an id in the current world, or nullptr.
Object* ResolveObject(ObjectId id);
}  // namespace detail

}  // namespace engine
