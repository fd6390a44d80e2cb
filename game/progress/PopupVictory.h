#pragma once
// The victory screen: the finished picture with its caption; the first tap
// leads on to the result screen.
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "game/content/LevelAsset.h"
#include "game/shell/PopupBase.h"
#include "game/signals/GameSignals.h"

class PopupResult;

namespace engine {
class Image;
class Text;
class Button;
}  // namespace engine

class PopupVictory : public PopupBase {
  ENGINE_COMPONENT(PopupVictory)

 public:
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Show(bool value) override;

  void SetData(const LevelAsset& asset, int finalStar, engine::Vec2 oldPos, bool crown, bool newStar);
  // Set by a first three-star win that gave a reward: the gift opens later.
  bool needShowOpenGift = false;
  void ClickToContinue();
  // The animator state the screen opens with.
  std::string ShowState() const;

  engine::Ref<engine::Image> fullImage;
  engine::Ref<engine::Text> labelText;
  engine::Ref<PopupResult> popupResult;
  std::optional<LevelAsset> levelAsset;
  int star = 0;
  bool crown = false;
  bool newStar = false;
  bool clicked = false;

 private:
  engine::Sequence ContinueToResult();

  std::string fullImagePath = "FullImage";
  std::string labelTextPath = "Label";
  std::string tapAreaPath = "TapArea";
};
