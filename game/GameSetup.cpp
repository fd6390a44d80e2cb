#include "game/GameSetup.h"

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
#include "game/audio/AudioModule.h"
#include "game/content/ContentModule.h"
#include "game/gameplay/GameplayModule.h"
#include "game/gameplay/stage/StageModule.h"
#include "game/progress/ProgressModule.h"
#include "game/services/ServicesModule.h"
#include "game/shell/ShellModule.h"
#include "game/shell/helpers/HelpersModule.h"

void RegisterGameComponents() {
  engine::RegisterCoreComponents();
  engine::RegisterUiComponents();
  engine::RegisterAnimComponents();
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterFxComponents();
  engine::RegisterAudioComponents();

  RegisterServicesModule();
  RegisterAudioModule();
  RegisterHelpersModule();
  RegisterContentModule();
  RegisterStageModule();
  RegisterShellModule();
  RegisterGameplayModule();
  RegisterProgressModule();
}

void RegisterGameScenes(engine::SceneManager& scenes) {
  scenes.Register(std::string(GAME_SCENE), [](engine::Scene&) {
    // The template logs what is wrong when it cannot be built.
    engine::Template::Instantiate(GAME_SCENE_TEMPLATE);
  });
}
