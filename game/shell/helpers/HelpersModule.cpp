/*
 * Hands the touch effect, the sprite outline and the click spawner to the component registry, one
 * Register call for each type.
 */
#include "game/shell/helpers/HelpersModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/shell/helpers/Clickspawn.h"
#include "game/shell/helpers/SpriteOutline.h"
#include "game/shell/helpers/TouchEffect.h"

void RegisterHelpersModule() {
  engine::ComponentRegistry::Register<TouchEffect>();
  engine::ComponentRegistry::Register<SpriteOutline>();
  engine::ComponentRegistry::Register<Clickspawn>();
}
