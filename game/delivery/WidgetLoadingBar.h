#pragma once
// A horizontal bar: a container image and a fill image inside it, pinned to
// its left edge, whose width follows the fill amount.
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class WidgetLoadingBar : public engine::Behaviour {
  ENGINE_COMPONENT(WidgetLoadingBar)

 public:
  // Keys: container, fill (child paths; "" is this object).
  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  // Clamped to 0..1.
  void SetFillAmount(float amount);
  float fillAmount() const { return fill_amount; }

  engine::Ref<engine::Image> image_container;
  engine::Ref<engine::Image> image_fill;
  engine::Vec2 container_size{};
  engine::Vec2 base_size{};
  float fill_amount = 0;
  bool setup = false;

 private:
  void Setup();

  std::string containerPath;
  std::string fillPath = "Fill";
};
