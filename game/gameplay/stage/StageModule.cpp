/*
 * Registers the pour stage's eight component types with the engine's ComponentRegistry, in one
 * function that has to run before a template can name one of them.
 */
#include "game/gameplay/stage/StageModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/gameplay/stage/Ball.h"
#include "game/gameplay/stage/BallContainer.h"
#include "game/gameplay/stage/FaucetItem.h"
#include "game/gameplay/stage/LiquidFlowNew.h"
#include "game/gameplay/stage/MovingObject.h"
#include "game/gameplay/stage/SwingObject.h"
#include "game/gameplay/stage/Water.h"
#include "game/gameplay/stage/WaterDetector.h"

void RegisterStageModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<BallContainer>();
  ComponentRegistry::Register<SwingObject>();
  ComponentRegistry::Register<FaucetItem>();
  ComponentRegistry::Register<Water>();
  // Water::MakeTrigger also adds this type straight from code, one per column trigger.
  ComponentRegistry::Register<WaterDetector>();
  ComponentRegistry::Register<Ball>();
  ComponentRegistry::Register<LiquidFlowNew>();
  ComponentRegistry::Register<MovingObject>();
}
