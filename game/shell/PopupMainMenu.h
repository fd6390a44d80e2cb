#pragma once
// The main menu: the first screen of the gameplay scene and the one the game
// returns to. Its start area sends a new player into the first level and a
// returning one to the categories; beside it are the PvP entries, the shops,
// sharing and a settings panel that slides open with the sound and music
// switches. Behind it plays the big picture with its own liquid, on a stage
// and camera of the scene that the controller hands over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine
class MainMenuBigCat;
class Water;

class PopupMainMenu : public PopupBase {
  ENGINE_COMPONENT(PopupMainMenu)

 public:
  // Seconds the settings panel takes to slide.
  static constexpr float SETTINGS_SLIDE_SECONDS = 0.15f;
  // The menu picture's surface: spring, damping, spread.
  static constexpr float BIG_CAT_SPRING = 0.03f, BIG_CAT_DAMPING = 0.05f, BIG_CAT_SPREAD = 0.04f;

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The share of the liquid shop's liquids the player owns; 0 for an empty shop.
  static float OwnedLiquidShare();

  void Show(bool value) override;
  void BackHandler() override;

  void TapToStartHandler();
  void TapToStartPVP();
  void TopPvPHandler();
  void SettingsClickerHandler();
  void SoundClickerHandler();
  void MusicClickerHandler();
  void ShareClickerHandler();
  void LeaderBoardClickerHandler();
  void ShopLiquidHandler();
  void ShopHandClickHandler();
  void ResetHanlder();

  // Scene-supplied.
  std::vector<std::shared_ptr<engine::Sprite>> soundSprites;  // 0 = off, 1 = on
  std::vector<std::shared_ptr<engine::Sprite>> musicSprites;
  engine::Ref<engine::Button> tapToStart, pvp, topPvP, shopLiquid, shopHand;
  engine::Ref<engine::Button> settings, leaderBoard, share, sound, music, reset;
  engine::Ref<engine::RectTransform> subSettings;
  engine::Ref<engine::GameObject> bigCatUI;
  engine::Ref<engine::Image> shopIcon;  // fills with the share of shop liquids owned
  // Handed over by the controller.
  engine::Ref<Water> water;
  engine::Ref<engine::GameObject> stageMainBigCat;
  engine::Ref<engine::Camera> cameraBigCatWater;

  bool subIsExpanded = false;

 private:
  // Shows the switches; `save` writes the record, for a switch just flipped.
  void UpdateImage(bool save);
  void UpdateButtonWater();
  void SlideSettings(bool open);
  void ShowBigCat(bool value);
  void CheckForceUpdate();
  static void ForceUpdateVersion();
  static void ExitYesHandler();
  static void ExitNoHandler();

  struct ButtonSlot {
    const char* key;  // template setting that names the button's path
    engine::Ref<engine::Button> PopupMainMenu::*button;
    std::string path;
    void (PopupMainMenu::*handler)();
    bool pressSound;  // the default press sound (the liquid shop plays its own)
  };
  std::vector<ButtonSlot> buttonSlots{
      {"tapToStart", &PopupMainMenu::tapToStart, "TapToStart", &PopupMainMenu::TapToStartHandler, false},
      {"pvp", &PopupMainMenu::pvp, "Bottom/PvP", &PopupMainMenu::TapToStartPVP, true},
      {"topPvP", &PopupMainMenu::topPvP, "Bottom/TopPvP", &PopupMainMenu::TopPvPHandler, true},
      {"shopLiquid", &PopupMainMenu::shopLiquid, "Bottom/ShopLiquid", &PopupMainMenu::ShopLiquidHandler, false},
      {"shopHand", &PopupMainMenu::shopHand, "Bottom/ShopHand", &PopupMainMenu::ShopHandClickHandler, true},
      {"settings", &PopupMainMenu::settings, "Settings/Button", &PopupMainMenu::SettingsClickerHandler, true},
      {"leaderBoard", &PopupMainMenu::leaderBoard, "Bottom/LeaderBoard", &PopupMainMenu::LeaderBoardClickerHandler,
       true},
      {"share", &PopupMainMenu::share, "Settings/Clip/Panel/Share", &PopupMainMenu::ShareClickerHandler, true},
      {"sound", &PopupMainMenu::sound, "Settings/Clip/Panel/Sound", &PopupMainMenu::SoundClickerHandler, true},
      {"music", &PopupMainMenu::music, "Settings/Clip/Panel/Music", &PopupMainMenu::MusicClickerHandler, true},
      {"reset", &PopupMainMenu::reset, "Reset", &PopupMainMenu::ResetHanlder, false},
  };
  std::string subSettingsPath = "Settings/Clip/Panel";
  std::string bigCatUIPath = "BigCat";
  std::string shopIconPath = "Bottom/ShopLiquid/Fill";
  std::vector<std::string> soundSpritePaths{"UI/icon_sound_off", "UI/icon_sound_on"};
  std::vector<std::string> musicSpritePaths{"UI/icon_music_off", "UI/icon_music_on"};
  engine::SequenceHandle settingsSlide;
};
