#pragma once
// The game controller: owns the screens and cameras, starts levels, routes
// the back key and reacts to focus and pause. One per gameplay scene; a
// second copy removes itself.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/ReasonQuit.h"

namespace engine {
class Camera;
class ParticleSystem;
class RawImage;
class SpriteRenderer;
class Text;
}  // namespace engine
class PopupBase;
class PopupNotice;
class Water;
class ItemMask;
class BallContainer;
class FPS;

class Brimble : public engine::Behaviour {
  ENGINE_COMPONENT(Brimble)

 public:
  static constexpr int POPUP_MAIN_MENU = 0;
  static constexpr int POPUP_CATEGORIES = 1;
  static constexpr int POPUP_LEVEL = 2;
  static constexpr int POPUP_INGAME = 3;
  static constexpr int POPUP_VICTORY = 4;
  static constexpr int POPUP_VICTORY_RESULT = 5;
  static constexpr int POPUP_FAILED = 6;
  static constexpr int POPUP_FAILED_RESULT = 7;
  static constexpr int POPUP_PVP = 8;
  static constexpr int POPUP_PVP_LEADERBOARD = 9;
  static constexpr int POPUP_RANKING_UP = 10;
  static constexpr int POPUP_DAILY_REWARD = 11;
  static constexpr int POPUP_OPEN_GIFT = 12;
  static constexpr int POPUP_SHOP_LIQUID = 13;
  static constexpr int POPUP_RATING = 14;
  static constexpr int POPUP_SHOP_HAND = 15;
  static constexpr int POPUP_MAX = 16;

  static constexpr int CAMERA_MAIN = 0;
  static constexpr int CAMERA_STAGE = 1;
  static constexpr int CAMERA_MASK = 2;
  static constexpr int CAMERA_FULL = 3;
  static constexpr int CAMERA_HINT = 4;

  static constexpr int LAYER_LIQUID = 8;
  static constexpr int LAYER_LIQUID_FULL = 10;
  static constexpr int LAYER_HINT = 11;
  static constexpr int LAYER_ENEMY_LIQUID = 30;
  static constexpr int LAYER_ENEMY_LIQUID_FULL = 29;

  // The record's sizes (checked against it where both are seen).
  static constexpr int MAX_CATEGORIES = 100;
  static constexpr int MAX_LEVELS = 100000;
  static constexpr int MAX_LEVELS_PER_CATEGORY = 10000;
  static constexpr std::string_view DIGI_NUMBER = "0000";

  // Resource folder of the screen templates.
  static constexpr std::string_view POPUP_FOLDER = "Popups/";

  static Brimble* instance;
  static void Log(std::string_view s, bool needClear = false);

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LayOutAboveBanner();
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  PopupBase* ShowPopup(int popupType);
  PopupBase* GetPopup(int popupType, bool autoNew);
  // Screen 3, created when missing and cached in popupIngame.
  PopupBase* popupIngameScreen();

  void Init();
  void AutoloadFirstLevel();
  void ReloadAll();
  void BackToMain();
  void ShowPopupPVP();
  void CheckAndShowAds(PopupBase* popup);
  void CheckAndGetServerTime();
  void ShowPopupDailyReward(float delay);
  void GoToStoreToUpdate();
  // The share entry point: the platform's sharing (on a desktop, the clipboard and a toast).
  void NativeShare(const std::string& msg);
  bool IsDebug() const;

  // Avatars of players and bots, as avatar text (see AvatarText.h). A bot's
  // picture is "flag/avatar_" and its index + 1 in three digits.
  static std::string GetBotAvatarBase64(const std::string& name);
  // Picks a random bot: its name goes into `name`.
  static std::string GetRandomAvatarBase64(std::string& name);
  // Shows the picture of `base64` (or of the bot called `name` when empty);
  // a flat or unreadable picture shows the name's initial in `nameText`, or
  // the guest picture when the name does not start with a letter.
  static void SetAvatar(const std::string& base64, engine::RawImage* avatar, const std::string& name,
                        engine::Text* nameText);

  // Scene-supplied.
  std::vector<engine::Ref<engine::Camera>> listCamera;
  std::array<engine::Ref<PopupBase>, POPUP_MAX> listScreen;
  engine::Ref<engine::GameObject> popupLayer;
  engine::Ref<engine::ParticleSystem> liquidSource;
  engine::Ref<engine::ParticleSystem> liquidExplode;
  engine::Ref<Water> liquidSolid;
  engine::Ref<ItemMask> itemMask;
  engine::Ref<engine::SpriteRenderer> itemShape;
  engine::Ref<BallContainer> ballContainer;
  // The opponent's stage, drawn into the match screen's small view.
  engine::Ref<engine::GameObject> enemyPackage;
  engine::Ref<engine::Camera> enemyFullLiquidCamera;
  engine::Ref<engine::Camera> enemyLiquidCamera;
  engine::Ref<engine::Camera> enemyMaskCamera;
  engine::Ref<ItemMask> enemyItemMask;
  engine::Ref<engine::SpriteRenderer> enemyItemShape;
  engine::Ref<engine::ParticleSystem> enemyLiquidSource;
  engine::Ref<engine::ParticleSystem> enemyLiquidExplode;
  engine::Ref<Water> enemyLiquidSolid;
  engine::Ref<FPS> fps;
  // The shared notice dialog, made from its template when the controller wakes.
  engine::Ref<PopupNotice> popupNoInternet;
  // Nothing shows the privacy notice and a second notice dialog removes
  // itself, so the scene supplies none and this stays empty.
  engine::Ref<PopupNotice> popupPolicy;
  // The main menu's big picture: its water, its stage and its camera.
  engine::Ref<Water> bigCatWater;
  engine::Ref<engine::GameObject> stageMainBigCat;
  engine::Ref<engine::Camera> cameraBigCatWater;

  // Run-time state.
  engine::Ref<PopupBase> popupIngame;
  ReasonQuit lastAction = ReasonQuit::DoNothing;
  // Destroys the screen in that slot without its fade-out.
  void DestroyScreenNow(int popupType);
  // The main menu's big picture lives in the scene; its screen gets it here.
  void HandOverMainMenuStage(PopupBase& menu) const;
  int playCountPVP = 0;
  float sessionStartTime = 0;
  float sessionEndTime = 0;
  bool isFromAds = false;

 private:
  engine::Sequence IEStart();
  engine::Sequence DelayShowDailyReward(float delay);
  void SetCameraActive(int cameraId, bool active);
  void FindEnemyStage();
  void ReportPause();

  std::vector<std::string> cameraPaths{"Cameras/Main", "Cameras/Stage", "Cameras/Mask", "Cameras/Full", "Cameras/Hint"};
  std::string popupLayerPath = "Canvas/Popups";
  std::string stagePath = "Stage";
  std::string enemyStagePath = "EnemyStage";
  std::vector<std::string> enemyCameraPaths{"Cameras/EnemyFull", "Cameras/EnemyLiquid", "Cameras/EnemyMask"};
  std::string fpsPath = "Canvas/FPS";
  std::string noticeTemplate = "Popups/Popup Notice";
  std::string bigCatStagePath = "StageMainBigCat";
  std::string bigCatWaterPath = "StageMainBigCat/Water";
  std::string bigCatCameraPath = "Cameras/BigCatWater";
  bool wasEnabledOnce = false;
  bool pauseReported = false;
  engine::SequenceHandle serverTimeCheck;
  engine::SequenceHandle dailyRewardDisplay;
};
