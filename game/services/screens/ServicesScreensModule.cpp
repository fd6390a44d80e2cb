/*
 * Adds the rating prompt to the engine's component registry.
 */
#include "game/services/screens/ServicesScreensModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/services/screens/PopupRating.h"

void RegisterServicesScreensModule() { engine::ComponentRegistry::Register<PopupRating>(); }
