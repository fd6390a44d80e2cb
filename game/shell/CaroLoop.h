#pragma once
// The scrolling patterned background behind the whole game; its animator
// gives it one look per pour result. The pattern is a repeating texture on a
// raw image whose texture rectangle slides right without end.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/CaroBGType.h"

namespace engine {
class Animator;
class RawImage;
}  // namespace engine

class CaroLoop : public engine::Behaviour {
  ENGINE_COMPONENT(CaroLoop)

 public:
  static CaroLoop* instance;
  // A background with this tag is the main one even when another came first.
  static constexpr const char* MAIN_TAG = "MainCaro";
  // Texture widths per second.
  static constexpr float SCROLL_SPEED = 0.35f;

  // The animator state of a look; unknown values get the base look.
  static std::string_view StateName(CaroBGType type);
  // Switches the main background's look; nothing while there is none.
  static void ChangeBGType(CaroBGType type);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  engine::Ref<engine::RawImage> caro;
  engine::Ref<engine::Animator> animator;
};
