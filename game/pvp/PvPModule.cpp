/*
 * Connects the match to the rest of the game: its components go to the component registry, its
 * screen with three hooks to the screen registry, and two callbacks to the game signals. Each hook
 * receives a general screen and casts it before calling anything of the match. Between them they
 * pass on the controller's stage objects, remove the other screens and start the search for an
 * opponent. The callbacks look the screen up anew at each call, so they hold no pointer to a match
 * that may be gone.
 */
#include "game/pvp/PvPModule.h"

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/pvp/EnemyScreen.h"
#include "game/pvp/HeaderPVP.h"
#include "game/pvp/PlayerPVP.h"
#include "game/pvp/PopupPvP.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupBase.h"
#include "game/shell/ScreenRegistry.h"
#include "game/signals/GameSignals.h"

namespace {

// Null without a controller, without a match screen or when the popup is of another type, so
// callers must test the result.
PopupPvP* MatchScreen() {
  Brimble* controller = Brimble::instance;
  return controller ? dynamic_cast<PopupPvP*>(controller->GetPopup(Brimble::POPUP_PVP, false)) : nullptr;
}

// The match pours on the player's stage and races on the opponent's.
void HandOverStages(Brimble& controller, PopupBase& screen) {
  auto* match = dynamic_cast<PopupPvP*>(&screen);
  if (!match) return;
  match->TakeStageFrom(controller);
  EnemyScreen* view = match->enemyScreen.Get();
  if (!view) return;
  view->enemyPackage = controller.enemyPackage;
  view->fullLiquidCamera = controller.enemyFullLiquidCamera;
  view->liquidCamera = controller.enemyLiquidCamera;
  view->maskCamera = controller.enemyMaskCamera;
  view->itemMask = controller.enemyItemMask;
  view->itemShape = controller.enemyItemShape;
  view->liquidSource = controller.enemyLiquidSource;
  view->liquidExplode = controller.enemyLiquidExplode;
  view->liquidSolid = controller.enemyLiquidSolid;
}

// The match takes the stage over at once: the menu and a session do not fade.
void TakeOverTheStage(Brimble& controller, PopupBase& screen) {
  controller.DestroyScreenNow(Brimble::POPUP_MAIN_MENU);
  controller.DestroyScreenNow(Brimble::POPUP_INGAME);
  // The cached session can be this very screen, as the match derives from PopupIngame; without the
  // comparison it would destroy itself.
  if (PopupBase* cached = controller.popupIngame.Get(); cached && cached != &screen) {
    engine::GameObject::Destroy(cached->gameObject());
  }
  if (auto* match = dynamic_cast<PopupPvP*>(&screen)) {
    match->ForceClearPumpFoams();
    match->ForceClearSurfaceFoams();
  }
}

void StartMatchSearch(PopupBase& screen) {
  if (auto* match = dynamic_cast<PopupPvP*>(&screen)) match->NewPvPMatch();
}

}  // namespace

void RegisterPvPModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<PlayerPVP>();
  ComponentRegistry::Register<HeaderPVP>();
  ComponentRegistry::Register<EnemyScreen>();
  ComponentRegistry::Register<PopupPvP>();
  ScreenRegistry::Register(Brimble::POPUP_PVP,
                           {"Popup PvP", false, HandOverStages, TakeOverTheStage, StartMatchSearch});

  GameSignals& signals = GameSignals::Get();
  // The record paces its requests by the match screen, which it cannot see.
  signals.isPvPScreenOpen = []() -> std::optional<bool> {
    // Without a controller the answer is nullopt, which the caller can tell from false, the answer
    // for a missing or inactive match screen.
    if (!Brimble::instance) return std::nullopt;
    PopupBase* match = Brimble::instance->GetPopup(Brimble::POPUP_PVP, false);
    return match && match->gameObject()->activeInHierarchy();
  };
  signals.loseMatchOnPvPScreen = [] {
    if (PopupPvP* match = MatchScreen()) match->ShowLose();
  };
}
