/*
 * Tells the engine which component types exist and how the game scene gets its content. The
 * engine's own component groups are registered first, then the game's classes, one call per type.
 * The scene is registered as a name with a callback, and the template is instantiated inside that
 * callback rather than in the registering function itself. Both functions only fill registries
 * passed in or owned by the engine; no state is kept here.
 */
#include "game/shell/GameSetup.h"

#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiComponents.h"
#include "game/audio/SoundManager.h"
#include "game/content/ItemMask.h"
#include "game/content/LevelOutline.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallContainer.h"
#include "game/gameplay/FaucetItem.h"
#include "game/gameplay/Hint.h"
#include "game/gameplay/LiquidFlowNew.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/PopupIngame.h"
#include "game/gameplay/SwingObject.h"
#include "game/gameplay/Water.h"
#include "game/gameplay/WaterDetector.h"
#include "game/progress/PopupFailed.h"
#include "game/progress/PopupLevel.h"
#include "game/progress/PopupVictory.h"
#include "game/shell/Brimble.h"
#include "game/shell/CaroLoop.h"
#include "game/shell/Clickspawn.h"
#include "game/shell/FPS.h"
#include "game/shell/PopupMainMenu.h"
#include "game/shell/SpriteOutline.h"
#include "game/shell/TouchEffect.h"

void RegisterGameComponents() {
  engine::RegisterCoreComponents();
  engine::RegisterUiComponents();
  engine::RegisterAnimComponents();
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterFxComponents();
  engine::RegisterAudioComponents();

  using engine::ComponentRegistry;
  // Register gets no arguments, so whatever the registry needs to know about a component has to
  // come from its type. The game headers above are included for this list, and a class added here
  // needs its header there too.
  ComponentRegistry::Register<Brimble>();
  ComponentRegistry::Register<PopupMainMenu>();
  ComponentRegistry::Register<PopupIngame>();
  ComponentRegistry::Register<PopupVictory>();
  ComponentRegistry::Register<PopupFailed>();
  ComponentRegistry::Register<PopupLevel>();
  ComponentRegistry::Register<CaroLoop>();
  ComponentRegistry::Register<FPS>();
  ComponentRegistry::Register<LevelOutline>();
  ComponentRegistry::Register<ItemMask>();
  ComponentRegistry::Register<BallContainer>();
  ComponentRegistry::Register<SwingObject>();
  ComponentRegistry::Register<FaucetItem>();
  ComponentRegistry::Register<Water>();
  ComponentRegistry::Register<WaterDetector>();
  ComponentRegistry::Register<SoundManager>();
  ComponentRegistry::Register<TouchEffect>();
  ComponentRegistry::Register<SpriteOutline>();
  ComponentRegistry::Register<Clickspawn>();
  ComponentRegistry::Register<Ball>();
  ComponentRegistry::Register<LiquidFlowNew>();
  ComponentRegistry::Register<MovingObject>();
  ComponentRegistry::Register<Hint>();
}

// The callback captures nothing and ignores the scene it is given, so it holds no reference to
// `scenes` and does not depend on this call's locals.
void RegisterGameScenes(engine::SceneManager& scenes) {
  scenes.Register(std::string(GAME_SCENE), [](engine::Scene&) {
    // The template logs what is wrong when it cannot be built.
    engine::Template::Instantiate(GAME_SCENE_TEMPLATE);
  });
}
