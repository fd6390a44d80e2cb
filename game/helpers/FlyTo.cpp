#include "game/helpers/FlyTo.h"

#include "engine/core/Time.h"
#include "engine/fx/Easing.h"
#include "engine/ui/RectTransform.h"

namespace MyUtils {

engine::Sequence FlyTo(engine::Ref<engine::RectTransform> element, engine::Vec2 targetPos, float duration, int easing) {
  if (!element) co_return;
  const engine::Vec2 start = element->anchoredPosition();
  float elapsed = 0;
  // The summed steps fall a hair short of a whole duration (five 0.02 s steps
  // make 0.09999999 s); compared exactly, the last step would be taken twice.
  const float end = duration - static_cast<float>(engine::Time::TIME_TOLERANCE);
  while (elapsed < end) {
    float k = engine::Easing::Evaluate(easing, 0, 1, elapsed / duration);
    element->SetAnchoredPosition(start + (targetPos - start) * k);
    co_await engine::FixedStep();
    if (!element) co_return;
    elapsed += engine::Time::fixedDeltaTime();
  }
  element->SetAnchoredPosition(targetPos);
}

}  // namespace MyUtils
