// Removal of objects and components: marking, the deferred queue and the
// graveyard that keeps memory alive until no engine call is on the stack.
#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldState.h"

namespace engine {

// Marks the whole subtree at once, components included, so the flags already show the coming
// removal while the objects still exist.
void GameObject::MarkDestroyed() {
  destroyMarked_ = true;
  for (auto& component : components_) component->destroyMarked_ = true;
  for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
  // A serial of 0 belongs to an object that is not registered, such as one already removed, so
  // destroying it twice does nothing.
  if (!object || object->objectId().serial == 0) return;
  detail::WorldState& world = detail::CurrentState();
  if (delaySeconds > 0) {
    // Keeps the id, not the pointer, because the object may be gone by the due time. It is not
    // marked as destroyed while it waits.
    world.delayedDestroys.push_back({object->objectId(), Time::timeAsDouble() + detail::Seconds(delaySeconds)});
    return;
  }
  // Only the mark is immediate. Callbacks and removal wait until RunDeferredDestruction takes the
  // id from the queue.
  object->MarkDestroyed();
  world.destroyQueue.push_back(object->objectId());
}

void GameObject::Destroy(Component* component, float delaySeconds) {
  if (!component || component->objectId().serial == 0) return;
  if (component == component->gameObject()->transform()) {
    LogError(component->Describe() + ": a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  detail::WorldState& world = detail::CurrentState();
  if (delaySeconds > 0) {
    world.delayedDestroys.push_back({component->objectId(), Time::timeAsDouble() + detail::Seconds(delaySeconds)});
    return;
  }
  component->destroyMarked_ = true;
  world.destroyQueue.push_back(component->objectId());
}

void GameObject::DestroyImmediate(GameObject* object) {
  // removing_ stops a second entry when a callback of this very object asks for its destruction
  // again.
  if (!object || object->objectId().serial == 0 || object->removing_) return;
  detail::WorldState& world = detail::CurrentState();
  detail::BusyScope busy(world);
  object->MarkDestroyed();
  object->removing_ = true;
  // OnDisable for the whole subtree first, then OnDestroy, both in scene order.
  std::vector<Ref<Behaviour>> behaviours;
  // Collects Refs before any callback runs, since callbacks may change the component and child
  // lists. Each Ref is resolved again before use, so a behaviour destroyed meanwhile is skipped.
  auto collect = [&](auto& self, GameObject* o) -> void {
    for (auto& component : o->components_)
      if (Behaviour* behaviour = component->AsBehaviour()) behaviours.emplace_back(behaviour);
    for (auto& child : o->children_) self(self, child.get());
  };
  collect(collect, object);
  for (const Ref<Behaviour>& ref : behaviours)
    if (Behaviour* behaviour = ref.Get()) {
      world.CancelInvokes(behaviour, nullptr);
      behaviour->Deactivate();
    }
  for (const Ref<Behaviour>& ref : behaviours)
    if (Behaviour* behaviour = ref.Get(); behaviour && behaviour->awoken_)
      detail::WorldState::SafeCall(behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
  // This happens when a callback destroys an ancestor, whose own pass takes this subtree along.
  // The id can still be read because buried memory outlives the nested call.
  if (object->objectId().serial == 0) return;  // a callback destroyed it already
  // The flags are cleared directly, without RefreshActive, as the behaviours have already been
  // deactivated above.
  auto clearActive = [](auto& self, GameObject* o) -> void {
    o->activeInHierarchy_ = false;
    for (auto& child : o->children_) self(self, child.get());
  };
  clearActive(clearActive, object);
  world.UnregisterTree(object);
  // Detach hands over ownership and Bury keeps it, so pointers held further up the stack stay
  // valid until the graveyard is freed.
  world.Bury(object->Detach());
}

void GameObject::DestroyImmediate(Component* component) {
  if (!component || component->objectId().serial == 0 || component->removing_) return;
  GameObject* owner = component->gameObject();
  if (component == owner->transform()) {
    LogError(component->Describe() + ": a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  detail::WorldState& world = detail::CurrentState();
  detail::BusyScope busy(world);
  component->destroyMarked_ = true;
  component->removing_ = true;
  if (Behaviour* behaviour = component->AsBehaviour()) {
    world.CancelInvokes(behaviour, nullptr);
    behaviour->Deactivate();
    // A behaviour that never awoke gets no OnDestroy.
    if (behaviour->awoken_) detail::WorldState::SafeCall(behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
  }
  if (component->objectId().serial == 0) return;
  auto& list = owner->components_;
  // The position is looked up only after the callbacks, which may have added or removed
  // components.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
  ENGINE_ASSERT(it != list.end(), "component missing from its object");
  // Ownership moves out before the erase, which would otherwise free the component on the spot.
  std::unique_ptr<Component> removed = std::move(*it);
  list.erase(it);
  world.Unregister(removed.get());
  world.Bury(std::move(removed));
}

namespace detail {

void WorldState::Bury(std::unique_ptr<GameObject> object) { graveyard.push_back(std::move(object)); }
void WorldState::Bury(std::unique_ptr<Component> component) { componentGraveyard.push_back(std::move(component)); }

void WorldState::FreeGraveyard() {
  // Destructors run no callbacks, but keep the lists stable while they run.
  while (!graveyard.empty() || !componentGraveyard.empty()) {
    // The locals free their contents at the end of each pass. Anything buried meanwhile lands in
    // the emptied member lists and is freed by the next pass.
    auto objects = std::move(graveyard);
    auto components = std::move(componentGraveyard);
    graveyard.clear();
    componentGraveyard.clear();
  }
}

void WorldState::RunDeferredDestruction() {
  if (!delayedDestroys.empty()) {
    std::vector<DelayedDestroy> pending;
    // Swapping first allows entries that are not due yet to be pushed back while the old list is
    // being walked.
    pending.swap(delayedDestroys);
    for (const DelayedDestroy& entry : pending) {
      // An entry due within TIME_TOLERANCE of the current time counts as due, so rounding does not
      // cost it a frame.
      if (time.time + Time::TIME_TOLERANCE < entry.due)
        delayedDestroys.push_back(entry);
      else
        destroyQueue.push_back(entry.id);
    }
  }
  // OnDestroy may destroy more; those go in the same frame.
  while (!destroyQueue.empty()) {
    std::vector<ObjectId> queue;
    queue.swap(destroyQueue);
    for (ObjectId id : queue) {
      // An id that no longer resolves gives null, both casts then fail and the entry is dropped.
      // The same object may therefore be queued more than once.
      Object* object = Resolve(id);
      if (auto* gameObject = dynamic_cast<GameObject*>(object))
        GameObject::DestroyImmediate(gameObject);
      else if (auto* component = dynamic_cast<Component*>(object))
        GameObject::DestroyImmediate(component);
    }
  }
}

}  // namespace detail
}  // namespace engine
