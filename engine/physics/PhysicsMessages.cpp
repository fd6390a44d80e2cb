/*
 * Calls one function on the behaviours of an object, prepared for callbacks that change the object
 * or its components. The list is taken before the first call, so behaviours added during delivery
 * are not called.
 */
#include "engine/physics/PhysicsMessages.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

void SendPhysicsMessage(GameObject* receiver, const char* what, const std::function<void(Behaviour&)>& call) {
  if (!receiver || receiver->IsDestroyed() || !receiver->activeInHierarchy()) return;
  // Refs, because a receiver may destroy its neighbours.
  std::vector<Ref<Behaviour>> behaviours;
  for (Behaviour* behaviour : receiver->GetComponents<Behaviour>()) behaviours.emplace_back(behaviour);
  const Ref<GameObject> object(receiver);
  for (const Ref<Behaviour>& ref : behaviours) {
    Behaviour* behaviour = ref.Get();
    if (!behaviour || behaviour->IsDestroyed()) continue;
    // Asked again before each call, since an earlier behaviour may have deactivated or destroyed
    // the object; the remaining ones then get nothing.
    if (!object || !object->activeInHierarchy()) return;
    try {
      call(*behaviour);
    } catch (const std::exception& e) {
      LogError(object->name() + ": exception in " + what + ": " + e.what());
    } catch (...) {
      LogError(object->name() + ": unknown exception in " + what);
    }
  }
}

}  // namespace engine
