/*
 * Registers the component types and scenes a run needs, and clears the state such a run leaves
 * behind. InstallGame adds the event system, then the types, then the scenes. A scene is stored as
 * a callback that builds its template when called, so the types must be known by then. Content
 * delivery reaches the main controller through two GameSignals hooks set along with the scenes.
 */
#include "game/GameSetup.h"

#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"
#include "game/audio/AudioModule.h"
#include "game/content/ContentModule.h"
#include "game/content/DataManager.h"
#include "game/delivery/DeliveryModule.h"
#include "game/gameplay/GameplayModule.h"
#include "game/helpers/HelpersModule.h"
#include "game/leaderboard/LeaderboardModule.h"
#include "game/progress/ProgressModule.h"
#include "game/pvp/PvPModule.h"
#include "game/rating/RatingModule.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/services/ServicesModule.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupBase.h"
#include "game/shell/ScreenRegistry.h"
#include "game/shell/ShellModule.h"
#include "game/shop/PopupShopHand.h"
#include "game/shop/ShopModule.h"
#include "game/signals/GameSignals.h"
#include "game/stage/StageModule.h"
#include "game/ui/UiModule.h"

// Templates create components by name, so a new module needs its call here before a scene that
// uses it is built.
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
  RegisterUiModule();
  RegisterHelpersModule();
  RegisterDeliveryModule();
  RegisterContentModule();
  RegisterStageModule();
  RegisterShellModule();
  RegisterRatingModule();
  RegisterGameplayModule();
  RegisterShopModule();
  RegisterLeaderboardModule();
  RegisterPvPModule();
  RegisterProgressModule();
}

namespace {

void RegisterTemplateScene(engine::SceneManager& scenes, std::string_view name, std::string_view templatePath) {
  // The callback outlives this call, so it owns a copy of the path rather than the view passed in.
  scenes.Register(std::string(name), [path = std::string(templatePath)](engine::Scene&) {
    // The template logs what is wrong when it cannot be built.
    engine::Template::Instantiate(path);
  });
}

// The loading scene offers new content while the main menu shows and hands
// it to the controller, both above it.
void ConnectDeliveryToShell() {
  GameSignals& hooks = GameSignals::Get();
  // The controller is looked up on each call, so the hook can be set before one exists and answers
  // false while there is none.
  hooks.mainMenuShowing = [] {
    Brimble* controller = Brimble::instance;
    PopupBase* menu = controller ? controller->GetPopup(Brimble::POPUP_MAIN_MENU, false) : nullptr;
    return menu && menu->isActiveAndEnabled();
  };
  hooks.reloadContent = [] {
    // The tables are re-read only by a fresh catalogue.
    DataManager::ResetInstance();
    // Comes after the reset, so that the reload does not work from the old tables; with no
    // controller, only the reset takes effect.
    if (Brimble* controller = Brimble::instance) controller->ReloadAll();
  };
}

}  // namespace

// Also sets the delivery hooks, so a caller that uses this without InstallGame still gets them.
void RegisterGameScenes(engine::SceneManager& scenes) {
  RegisterTemplateScene(scenes, SPLASH_SCENE, SPLASH_SCENE_TEMPLATE);
  RegisterTemplateScene(scenes, LOADING_SCENE, LOADING_SCENE_TEMPLATE);
  RegisterTemplateScene(scenes, GAME_SCENE, GAME_SCENE_TEMPLATE);
  ConnectDeliveryToShell();
}

void InstallGame(engine::World& world) {
  engine::EventSystem::Install(world);
  RegisterGameComponents();
  RegisterGameScenes(world.scenes());
}

// The GameSignals hooks are forgotten too, so the next world needs InstallGame, which sets them
// again.
void ForgetGameProcessState() {
  ScreenRegistry::Clear();
  GameSignals::Reset();
  UserData::ResetInstance();
  LBPvPListInfo::ResetInstance();
  DataManager::ResetInstance();
  PopupShopHand::ForgetShopData();
  engine::Template::ClearCache();
  engine::AnimatorController::ClearCache();
  engine::Resources::UnloadAll();
  engine::Input::Reset();
}
