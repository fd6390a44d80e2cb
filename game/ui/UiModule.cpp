/*
 * Hands the vertical soft mask and its plugin component to the component registry, one Register
 * call each.
 */
#include "game/ui/UiModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/VerticalScrollSoftMask.h"
#include "game/ui/VerticalScrollSoftMaskPlugin.h"

void RegisterUiModule() {
  engine::ComponentRegistry::Register<VerticalScrollSoftMask>();
  engine::ComponentRegistry::Register<VerticalScrollSoftMaskPlugin>();
}
