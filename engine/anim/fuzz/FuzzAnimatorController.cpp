// Any text as an animator controller: refused, or states whose next states
// are all in the controller, and each of which plays (short and long steps,
// events and tracks whose objects are missing) without a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/fuzz/FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  engine::Resources::SetRoots({fuzz::ShippedAssets()});
  auto controller = engine::AnimatorController::Parse(fuzz::Text(data, size), "fuzz input");
  if (!controller) return 0;
  const int states = static_cast<int>(controller->states.size());
  for (const engine::AnimatorState& state : controller->states) {
    if (state.next < -1 || state.next >= states) std::abort();
  }
  engine::World world;
  engine::GameObject* object = engine::GameObject::Create("Animated");
  engine::GameObject::Create("Panel", object);
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(controller);
  for (const engine::AnimatorState& state : controller->states) {
    animator->Play(state.name);
    animator->Advance(1.0f / 60);
    animator->Advance(10);
  }
  return 0;
}
