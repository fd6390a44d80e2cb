/*
 * Registers three component types and creates no instance; none of the calls uses a result of
 * another.
 */
#include "game/helpers/HelpersModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/helpers/Clickspawn.h"
#include "game/helpers/SpriteOutline.h"
#include "game/helpers/TouchEffect.h"

void RegisterHelpersModule() {
  engine::ComponentRegistry::Register<TouchEffect>();
  engine::ComponentRegistry::Register<SpriteOutline>();
  engine::ComponentRegistry::Register<Clickspawn>();
}
