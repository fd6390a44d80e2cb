/*
 * Registers the content module's three component types with the component registry, as one step of
 * RegisterGameComponents.
 */
#include "game/content/ContentModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/content/CDynamicText.h"
#include "game/content/ItemMask.h"
#include "game/content/LevelOutline.h"

void RegisterContentModule() {
  engine::ComponentRegistry::Register<LevelOutline>();
  engine::ComponentRegistry::Register<ItemMask>();
  engine::ComponentRegistry::Register<CDynamicText>();
}
