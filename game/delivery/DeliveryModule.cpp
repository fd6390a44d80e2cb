/*
 * Makes the delivery components known to the engine's component registry by type. A new component
 * of this module needs its own line in the function below.
 */
#include "game/delivery/DeliveryModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/delivery/ResourceManager.h"
#include "game/delivery/SplashScene.h"
#include "game/delivery/UILoading.h"
#include "game/delivery/WidgetLoadingBar.h"

void RegisterDeliveryModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ResourceManager>();
  ComponentRegistry::Register<SplashScene>();
  ComponentRegistry::Register<UILoading>();
  ComponentRegistry::Register<WidgetLoadingBar>();
}
