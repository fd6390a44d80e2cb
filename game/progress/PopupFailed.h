#pragma once
// The failure screen: the empty outline under a caption that says what went
// wrong, with its picture; after 1.25 s or a tap the same level starts again.
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"
#include "game/signals/GameSignals.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LevelAsset;
class PopupResultFailed;

class PopupFailed : public PopupBase {
  ENGINE_COMPONENT(PopupFailed)
  ENGINE_METHODS(PopupFailed, ClickHandler)

 public:
  // Counted from SetData, which schedules ClickHandler by name.
  static constexpr float AUTO_CONTINUE_SECONDS = 1.25f;

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Show(bool value) override;
  void BackHandler() override;

  void SetData(const LevelAsset& asset, bool goOnPvP, FailureReason reason = FailureReason::Unknown);
  void ClickHandler();

  engine::Ref<engine::Image> outline;
  engine::Ref<engine::Text> label;
  // The picture of the reason; hidden when the reason is not known.
  engine::Ref<engine::Image> reasonIcon;
  // Null when there is no controller or the popup is of another type.
  engine::Ref<PopupResultFailed> popupResultFailed;
  bool goOnPvP = false;

 private:
  std::string outlinePath = "Outline";
  std::string labelPath = "Label";
  std::string reasonIconPath = "Reason";
  std::string tapAreaPath = "TapArea";
  // Set once the first SetData has stored outlineHomeX; until then that value means nothing.
  bool outlineHomeKnown = false;
  float outlineHomeX = 0;
};
