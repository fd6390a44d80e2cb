#pragma once
// The failed-result screen: the empty outline with retry, share and back.
// The failure screen fills it; nothing in the failure flow opens it.
#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class LevelAsset;

class PopupResultFailed : public PopupBase {
  ENGINE_COMPONENT(PopupResultFailed)

 public:
  void Awake() override;
  void BackHandler() override;

  void SetData(const LevelAsset& asset);
  void retryHandler();
  void ShareHandler();

  engine::Ref<engine::Image> outline;
  engine::Ref<engine::Button> retryButton;
  engine::Ref<engine::Button> shareButton;
  engine::Ref<engine::Button> backButton;
};
