/*
 * Connects the progress screens to the rest of the game at start-up. It makes their classes
 * creatable, ties each popup slot to a template name, and installs the signal handlers that fill a
 * screen with data. The handlers find their screen through the controller on each call, so
 * registration itself needs neither a controller nor an existing screen.
 */
#include "game/progress/ProgressModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progress/CategoryItem.h"
#include "game/progress/GiftManager.h"
#include "game/progress/LevelItem.h"
#include "game/progress/PopupCategories.h"
#include "game/progress/PopupFailed.h"
#include "game/progress/PopupLevel.h"
#include "game/progress/PopupOpenGift.h"
#include "game/progress/PopupResult.h"
#include "game/progress/PopupResultFailed.h"
#include "game/progress/PopupVictory.h"
#include "game/shell/Brimble.h"
#include "game/shell/ReasonQuit.h"
#include "game/shell/ScreenRegistry.h"
#include "game/signals/GameSignals.h"

namespace {

// The controller's screen in that slot as its class, created when missing.
template <class Screen>
Screen* ScreenOf(int popupType) {
  // Gives null when there is no controller or when the slot's popup is of another class, so each
  // caller tests the result before using it.
  Brimble* controller = Brimble::instance;
  return controller ? dynamic_cast<Screen*>(controller->GetPopup(popupType, true)) : nullptr;
}

}  // namespace

void RegisterProgressModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<PopupVictory>();
  ComponentRegistry::Register<PopupFailed>();
  ComponentRegistry::Register<PopupLevel>();
  ComponentRegistry::Register<LevelItem>();
  ComponentRegistry::Register<PopupCategories>();
  ComponentRegistry::Register<CategoryItem>();
  ComponentRegistry::Register<PopupResult>();
  ComponentRegistry::Register<PopupResultFailed>();
  ComponentRegistry::Register<PopupOpenGift>();
  ComponentRegistry::Register<GiftManager>();

  // Which end of a level was last seen is kept for the quit report.
  auto remember = [](ReasonQuit reason) {
    // The inner callback holds its own copy of the reason, so it stays valid after this function
    // returns.
    return [reason](Brimble& controller, PopupBase&) { controller.lastAction = reason; };
  };
  // Of these slots, only the victory and failed ones get a remember callback. The result and gift
  // screens that may follow register none, so opening them does not overwrite lastAction through
  // this table.
  ScreenRegistry::Register(Brimble::POPUP_CATEGORIES, {"Popup Categories", true, nullptr, nullptr, nullptr});
  ScreenRegistry::Register(Brimble::POPUP_LEVEL, {"Popup Levels", true, nullptr, nullptr, nullptr});
  ScreenRegistry::Register(Brimble::POPUP_VICTORY,
                           {"Popup Victory", false, nullptr, remember(ReasonQuit::AfterWin), nullptr});
  ScreenRegistry::Register(Brimble::POPUP_VICTORY_RESULT, {"Popup Victory Result", false, nullptr, nullptr, nullptr});
  ScreenRegistry::Register(Brimble::POPUP_FAILED,
                           {"Popup Failed", false, nullptr, remember(ReasonQuit::AfterLose), nullptr});
  ScreenRegistry::Register(Brimble::POPUP_FAILED_RESULT, {"Popup Failed Result", false, nullptr, nullptr, nullptr});
  ScreenRegistry::Register(Brimble::POPUP_OPEN_GIFT, {"Popup Open Gift", false, nullptr, nullptr, nullptr});

  // The end of an attempt and the daily reward reach their screens here.
  GameSignals& signals = GameSignals::Get();
  // Fills the screen without opening it; PopupVictory passes the same outcome on to the result
  // screen.
  signals.prepareVictory = [](const LevelAsset& asset, int star, engine::Vec2 outline, bool crown, bool newStar) {
    if (auto* victory = ScreenOf<PopupVictory>(Brimble::POPUP_VICTORY))
      victory->SetData(asset, star, outline, crown, newStar);
  };
  // SetData leaves this flag alone, so the signal may come before or after prepareVictory. It does
  // have to come before the player's tap, when the flag is passed on and cleared.
  signals.victoryOpensGift = [] {
    if (auto* victory = ScreenOf<PopupVictory>(Brimble::POPUP_VICTORY)) victory->needShowOpenGift = true;
  };
  signals.prepareFailure = [](const LevelAsset& asset, bool goOnPvP, FailureReason reason) {
    if (auto* failed = ScreenOf<PopupFailed>(Brimble::POPUP_FAILED)) failed->SetData(asset, goOnPvP, reason);
  };
  signals.showDailyGift = [](int numHint, int numCoin) {
    if (auto* gift = ScreenOf<PopupOpenGift>(Brimble::POPUP_OPEN_GIFT)) gift->ShowDailyGift(numHint, numCoin);
  };
}
