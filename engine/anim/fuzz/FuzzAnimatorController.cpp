// Any text as an animator controller: refused, or states whose clips and
// next states are all in the controller.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/anim/AnimatorController.h"
#include "engine/base/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  auto controller = engine::AnimatorController::Parse(fuzz::Text(data, size), "fuzz input");
  if (!controller) return 0;
  const int states = static_cast<int>(controller->states.size());
  for (const engine::AnimatorState& state : controller->states) {
    if (state.next < -1 || state.next >= states) std::abort();
    if (state.clip) controller->GetClipLength(state.clip->name);
  }
  return 0;
}
