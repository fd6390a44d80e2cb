/*
 * Takes the container's size once as the full extent and sizes the fill image as a share of it.
 * Both Awake and SetFillAmount call Setup, so a bar told its amount before Awake can still catch
 * up later.
 */
#include "game/delivery/WidgetLoadingBar.h"

#include <algorithm>

#include "engine/anim/RequireChild.h"
#include "engine/core/Properties.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Image* ImageAt(const engine::Component& owner, const std::string& path) {
  if (path.empty()) return owner.gameObject()->GetComponent<engine::Image>();
  return engine::RequireChild<engine::Image>(owner, path);
}

}  // namespace

void WidgetLoadingBar::Configure(const engine::Properties& properties) {
  containerPath = properties.String("container", containerPath);
  fillPath = properties.String("fill", fillPath);
}

void WidgetLoadingBar::Awake() {
  image_container = ImageAt(*this, containerPath);
  image_fill = ImageAt(*this, fillPath);
  Setup();
}

void WidgetLoadingBar::Setup() {
  // Measures once, and only when both images are found; later changes of the container's size are
  // not followed.
  if (setup || !image_container || !image_fill) return;
  engine::Rect rect = image_container->rectTransform()->rect();
  container_size = {rect.width, rect.height};
  base_size = container_size;
  setup = true;
}

void WidgetLoadingBar::SetFillAmount(float amount) {
  Setup();
  fill_amount = std::clamp(amount, 0.0f, 1.0f);
  if (!setup) return;
  // Only the width scales: a 400 by 20 container at 0.25 gives a fill of 100 by 20.
  base_size = {fill_amount * container_size.x, container_size.y};
  engine::RectTransform* fill = image_fill->rectTransform();
  fill->SetSizeWithCurrentAnchors(0, base_size.x);
  fill->SetSizeWithCurrentAnchors(1, base_size.y);
}
