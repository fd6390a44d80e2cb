/*
 * Registers the stage's behaviour types with the engine's component registry, one call per type.
 * Templates can create these components by name only after this has run, and a new stage component
 * needs its own line here.
 */
#include "game/stage/StageModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/stage/Ball.h"
#include "game/stage/BallContainer.h"
#include "game/stage/FaucetItem.h"
#include "game/stage/LiquidFlowNew.h"
#include "game/stage/MovingObject.h"
#include "game/stage/SwingObject.h"
#include "game/stage/Water.h"
#include "game/stage/WaterDetector.h"

void RegisterStageModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<BallContainer>();
  ComponentRegistry::Register<SwingObject>();
  ComponentRegistry::Register<FaucetItem>();
  ComponentRegistry::Register<Water>();
  ComponentRegistry::Register<WaterDetector>();
  ComponentRegistry::Register<Ball>();
  ComponentRegistry::Register<LiquidFlowNew>();
  ComponentRegistry::Register<MovingObject>();
}
