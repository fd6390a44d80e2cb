#include "game/progress/PopupLevel.h"

#include "engine/anim/RequireChild.h"
#include "engine/core/Properties.h"
#include "engine/ui/Button.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"

void PopupLevel::Configure(const engine::Properties& properties) {
  playButtonPath = properties.String("playButton", playButtonPath);
  backButtonPath = properties.String("backButton", backButtonPath);
}

void PopupLevel::Awake() {
  if (auto* play = engine::RequireChild<engine::Button>(*this, playButtonPath)) {
    play->onClick.AddListener([this] { PlayHandler(); });
  }
  if (auto* back = engine::RequireChild<engine::Button>(*this, backButtonPath)) {
    back->onClick.AddListener([this] { BackHandler(); });
  }
}

void PopupLevel::PlayHandler() {
  if (Brimble* controller = Brimble::instance) controller->Init();
}

void PopupLevel::BackHandler() {
  AnalyticsManager::Instance().OnButtonClick("level_back");
  if (Brimble* controller = Brimble::instance) controller->BackToMain();
}
