#pragma once
// Delivery of physics messages (triggers, particle hits) to the behaviours of
// an object. Like the frame loop, they reach disabled behaviours too (so a
// hit can enable one), never those of inactive or destroyed objects, and an
// exception is logged rather than passed on.
#include <functional>

namespace engine {

class Behaviour;
class GameObject;

void SendPhysicsMessage(GameObject* receiver, const char* what, const std::function<void(Behaviour&)>& call);

}  // namespace engine
