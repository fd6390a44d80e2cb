/*
 * Registers this module's screens, list items and gift manager with the component registry, one
 * call per type. It has to run before a template that names one of them is built. A new component
 * needs its own include and its own Register line, since no type is registered through another.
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
}
