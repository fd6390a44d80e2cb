#include "game/progress/ProgressModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progress/PopupFailed.h"
#include "game/progress/PopupLevel.h"
#include "game/progress/PopupVictory.h"

void RegisterProgressModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<PopupVictory>();
  ComponentRegistry::Register<PopupFailed>();
  ComponentRegistry::Register<PopupLevel>();
}
