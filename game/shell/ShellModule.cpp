#include "game/shell/ShellModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/shell/Brimble.h"
#include "game/shell/CaroLoop.h"
#include "game/shell/FPS.h"
#include "game/shell/PopupMainMenu.h"

void RegisterShellModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Brimble>();
  ComponentRegistry::Register<PopupMainMenu>();
  ComponentRegistry::Register<CaroLoop>();
  ComponentRegistry::Register<FPS>();
}
