#pragma once
// The scrolling patterned background behind the whole game; its animator
// gives it one look per pour result.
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

  // The animator state of a look; unknown values get the base look.
  static std::string_view StateName(CaroBGType type);
  // Switches the main background's look; nothing while there is none.
  static void ChangeBGType(CaroBGType type);

  void Awake() override;
  void OnDestroy() override;

  engine::Ref<engine::RawImage> caro;
  engine::Ref<engine::Animator> animator;
};
