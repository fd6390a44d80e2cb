#pragma once
// Placed on a scroll view: fades its list out at the viewport's top and
// bottom edges. The screens that fill the list call Reapply after building
// it, so the new items fade too.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}

class VerticalScrollSoftMaskPlugin : public engine::Behaviour {
  ENGINE_COMPONENT(VerticalScrollSoftMaskPlugin)

 public:
  static constexpr float DEFAULT_EDGE_SIZE = 80;

  void Reapply();

  // Keys: edge_size (pixels).
  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  // The scroll view on the same object.
  engine::Ref<engine::ScrollRect> scroll_rect;
  float edge_size = DEFAULT_EDGE_SIZE;
};
