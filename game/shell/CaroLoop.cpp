#include "game/shell/CaroLoop.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "game/helpers/AnimatorHelpers.h"

CaroLoop* CaroLoop::instance = nullptr;

std::string_view CaroLoop::StateName(CaroBGType type) {
  switch (type) {
    case CaroBGType::TYPE_FAILED: return "BG 05";
    case CaroBGType::TYPE_STAR_1: return "BG 02";
    case CaroBGType::TYPE_STAR_2: return "BG 03";
    case CaroBGType::TYPE_STAR_3: return "BG 04";
    case CaroBGType::TYPE_BASE: break;
  }
  return "BG 01";
}

void CaroLoop::ChangeBGType(CaroBGType type) {
  if (instance) MyUtils::PlayAnim(instance->animator.Get(), StateName(type));
}

void CaroLoop::Awake() {
  if (!instance || gameObject()->CompareTag(MAIN_TAG)) instance = this;
  caro = GetComponent<engine::RawImage>();
  animator = GetComponent<engine::Animator>();
}

void CaroLoop::Update() {
  if (!caro) return;
  engine::Rect uv = caro->uvRect();
  // Whole texture widths look the same on a repeating pattern; dropping them
  // keeps the offset small, so the scroll stays smooth however long it runs.
  uv.x = std::fmod(uv.x + SCROLL_SPEED * engine::Time::deltaTime(), 1.0f);
  caro->SetUvRect(uv);
}

void CaroLoop::OnDestroy() {
  if (instance == this) instance = nullptr;
}
