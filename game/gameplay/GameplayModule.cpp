#include "game/gameplay/GameplayModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/gameplay/Hint.h"
#include "game/gameplay/PopupIngame.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shell/ScreenRegistry.h"

namespace {

// A template of screen 3 without a session component has no session to serve.
void HandOverStage(Brimble& controller, PopupBase& screen) {
  if (auto* session = dynamic_cast<PopupIngame*>(&screen)) session->TakeStageFrom(controller);
}

// The session takes the stage over at once: the menu and a match do not fade.
void TakeOverTheStage(Brimble& controller, PopupBase& screen) {
  controller.DestroyScreenNow(Brimble::POPUP_MAIN_MENU);
  controller.DestroyScreenNow(Brimble::POPUP_PVP);
  if (auto* session = dynamic_cast<PopupIngame*>(&screen)) {
    session->ForceClearPumpFoams();
    session->ForceClearSurfaceFoams();
  }
}

void StartCurrentLevel(PopupBase& screen) {
  const UserData& user = UserData::Instance();
  if (auto* session = dynamic_cast<PopupIngame*>(&screen)) session->NewGame(user.currentCategory, user.currentLevel);
}

}  // namespace

void RegisterGameplayModule() {
  engine::ComponentRegistry::Register<PopupIngame>();
  engine::ComponentRegistry::Register<Hint>();
  ScreenRegistry::Register(Brimble::POPUP_INGAME,
                           {"Popup Ingame", false, HandOverStage, TakeOverTheStage, StartCurrentLevel});
}
