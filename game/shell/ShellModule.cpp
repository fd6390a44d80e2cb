/*
 * Registers the shell's component types by class, then adds the main menu to the screen registry
 * under its popup id.
 */
#include "game/shell/ShellModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/shell/Brimble.h"
#include "game/shell/CVersion.h"
#include "game/shell/CaroLoop.h"
#include "game/shell/FPS.h"
#include "game/shell/MainMenuBigCat.h"
#include "game/shell/PopupMainMenu.h"
#include "game/shell/PopupNotice.h"
#include "game/shell/ScreenRegistry.h"

void RegisterShellModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Brimble>();
  ComponentRegistry::Register<PopupMainMenu>();
  ComponentRegistry::Register<MainMenuBigCat>();
  ComponentRegistry::Register<PopupNotice>();
  ComponentRegistry::Register<CVersion>();
  ComponentRegistry::Register<CaroLoop>();
  ComponentRegistry::Register<FPS>();
  // Marked as out of game. On creation the controller hands its stage to the menu. The two null
  // hooks are empty functions, which must be tested before a call.
  ScreenRegistry::Register(
      Brimble::POPUP_MAIN_MENU,
      {"Popup Main Menu", true, [](Brimble& controller, PopupBase& menu) { controller.HandOverMainMenuStage(menu); },
       nullptr, nullptr});
}
