/*
 * Runs the main menu by turning button clicks into controller calls, record changes and notice
 * dialogs. Configure has to come before Awake, which resolves the paths into children and wires
 * the clicks from one table of slots. The water, stage and camera come from the controller and are
 * first used in Start. Switch sprites and the shop icon are redrawn from UserData, while Update
 * checks the big picture and the update notice every frame.
 */
#include "game/shell/PopupMainMenu.h"

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/content/DataManager.h"
#include "game/delivery/ResourceManager.h"
#include "game/delivery/UILoading.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/FlyTo.h"
#include "game/helpers/Numbers.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"
#include "game/shell/MainMenuBigCat.h"
#include "game/shell/PopupNotice.h"
#include "game/signals/GameSignals.h"
#include "game/stage/Water.h"

namespace {

std::vector<std::shared_ptr<engine::Sprite>> LoadSprites(const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  // A sprite that did not load still takes its place in the list, so 0 stays off and 1 stays on.
  for (const std::string& path : paths) sprites.push_back(ResourceManager::Load<engine::Sprite>(path));
  return sprites;
}

void ShowSwitch(engine::Button* button, const std::vector<std::shared_ptr<engine::Sprite>>& sprites, bool on) {
  auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
  const std::size_t index = on ? 1 : 0;
  // With a short list or an empty entry the button keeps the sprite it has.
  if (image && index < sprites.size() && sprites[index]) image->SetSprite(sprites[index]);
}

// Also false while nobody has set the signal, which keeps both PvP entries closed until the list
// is reported built.
bool PvPListBuilt() {
  const auto& built = GameSignals::Get().pvpListBuilt;
  return built && built();
}

PopupNotice* Notice() {
  Brimble* controller = Brimble::instance;
  return controller ? controller->popupNoInternet.Get() : nullptr;
}

}  // namespace

void PopupMainMenu::Configure(const engine::Properties& properties) {
  // The current path is passed as the fallback, so a template names only the buttons it places
  // elsewhere.
  for (ButtonSlot& slot : buttonSlots) slot.path = properties.String(slot.key, slot.path);
  subSettingsPath = properties.String("subSettings", subSettingsPath);
  bigCatUIPath = properties.String("bigCatUI", bigCatUIPath);
  shopIconPath = properties.String("shopIcon", shopIconPath);
  if (properties.Has("soundSprites")) soundSpritePaths = properties.Strings("soundSprites");
  if (properties.Has("musicSprites")) musicSpritePaths = properties.Strings("musicSprites");
}

void PopupMainMenu::Awake() {
  for (const ButtonSlot& slot : buttonSlots) {
    engine::Button* button = engine::RequireChild<engine::Button>(*this, slot.path);
    // Writes through the slot's member pointer into the matching field, for example pvp. A button
    // that was not found leaves null there, which is why later code checks these fields before
    // use.
    this->*slot.button = button;
    if (!button) continue;
    // The handler is copied into the listener, and this is captured raw, so the listener is only
    // valid while the menu exists.
    button->onClick.AddListener([this, handler = slot.handler] { (this->*handler)(); });
    if (slot.pressSound) MyUtils::AddSoundForButton(button);
  }
  subSettings = engine::RequireChild<engine::RectTransform>(*this, subSettingsPath);
  bigCatUI = engine::RequireChildObject(*this, bigCatUIPath);
  shopIcon = engine::RequireChild<engine::Image>(*this, shopIconPath);
  soundSprites = LoadSprites(soundSpritePaths);
  musicSprites = LoadSprites(musicSpritePaths);

  subIsExpanded = false;
  if (subSettings) subSettings->SetAnchoredPosition({0, -subSettings->rect().height});
  // Nothing changed yet, so nothing to write.
  UpdateImage(false);
  // The button stays wired to its handler but is hidden from the start.
  if (reset) reset->gameObject()->SetActive(false);
  // The controller runs its frame work once the menu is up.
  if (Brimble* controller = Brimble::instance) controller->SetEnabled(true);
  UpdateButtonWater();
}

void PopupMainMenu::Start() {
  // The stage objects arrive from the controller after the menu woke.
  if (water) water->SetConstant(BIG_CAT_SPRING, BIG_CAT_DAMPING, BIG_CAT_SPREAD);
  auto* bigCat = bigCatUI ? bigCatUI->GetComponent<MainMenuBigCat>() : nullptr;
  // The liquid is what the camera renders, so its target texture becomes the raw image's picture;
  // if any link is missing, the image keeps its own.
  if (bigCat && bigCat->catWater && cameraBigCatWater && cameraBigCatWater->targetTexture()) {
    bigCat->catWater->SetTexture(cameraBigCatWater->targetTexture());
  }
}

void PopupMainMenu::Update() {
  Brimble* controller = Brimble::instance;
  PopupBase* dailyReward = controller ? controller->GetPopup(Brimble::POPUP_DAILY_REWARD, false) : nullptr;
  // The big picture gives way for as long as the daily reward screen is active and returns on the
  // first frame after that.
  ShowBigCat(!(dailyReward && dailyReward->gameObject()->activeInHierarchy()));
  CheckForceUpdate();
}

// The stage and camera are scene objects that outlive the menu, so they have to be switched off
// here.
void PopupMainMenu::OnDestroy() { ShowBigCat(false); }

void PopupMainMenu::Show(bool value) {
  PopupBase::Show(value);
  // A content update is offered only while the menu is up.
  if (UILoading* loading = UILoading::instance) loading->SetEnableDownload(value);
  // On the way out the picture fades with the menu and goes when it is destroyed.
  if (!value) return;
  ShowBigCat(true);
  UpdateButtonWater();
}

float PopupMainMenu::OwnedLiquidShare() {
  const int total = DataManager::Instance().GetTotalShopLiquid();
  // Keeps an empty shop from dividing by zero.
  if (total <= 0) return 0;
  UserData& user = UserData::Instance();
  int owned = 0;
  // Liquid ids start at 1 and include the total. Owning 3 of 12 gives 0.25, which fills a quarter
  // of the icon.
  for (int id = 1; id <= total; ++id) owned += user.HasGotWater(id) ? 1 : 0;
  return static_cast<float>(owned) / static_cast<float>(total);
}

void PopupMainMenu::UpdateButtonWater() {
  if (shopIcon) shopIcon->SetFillAmount(OwnedLiquidShare());
}

void PopupMainMenu::ShowBigCat(bool value) {
  for (engine::GameObject* object : {bigCatUI.Get(), stageMainBigCat.Get()}) {
    // This runs every frame, so an object is touched only when its state really changes.
    if (object && object->activeSelf() != value) object->SetActive(value);
  }
  if (engine::Camera* camera = cameraBigCatWater.Get(); camera && camera->gameObject()->activeSelf() != value) {
    camera->gameObject()->SetActive(value);
  }
}

void PopupMainMenu::UpdateImage(bool save) {
  UserData& user = UserData::Instance();
  ShowSwitch(sound.Get(), soundSprites, user.soundOn);
  ShowSwitch(music.Get(), musicSprites, user.musicOn);
  if (save) UserData::Save();
}

void PopupMainMenu::TapToStartHandler() {
  AnalyticsManager::Instance().OnButtonClick("mainmenu_taptostart");
  if (subIsExpanded) {
    // While the panel is open, a tap on the start area only toggles the panel and starts nothing.
    // It goes through the settings handler, so a settings click is reported as well.
    SettingsClickerHandler();
    return;
  }
  Brimble* controller = Brimble::instance;
  if (!controller) return;
  UserData& user = UserData::Instance();
  if (user.tutorialCompleted) {
    controller->ShowPopup(Brimble::POPUP_CATEGORIES);
    return;
  }
  controller->AutoloadFirstLevel();
  // This is not the flag tested above: later taps keep loading the first level until
  // tutorialCompleted is set.
  user.firstPlaythoughCompleted = true;
  UserData::Save();
}

void PopupMainMenu::SettingsClickerHandler() {
  AnalyticsManager::Instance().OnButtonClick("mainmenu_setting");
  if (!subSettings) return;
  // A slide still under way is stopped first, or two sequences would move the panel at the same
  // time.
  StopSequence(settingsSlide);
  subIsExpanded = !subIsExpanded;
  const engine::Vec2 target{0, subIsExpanded ? subSettings->rect().height : 0};
  settingsSlide = StartSequence(MyUtils::FlyTo(subSettings, target, SETTINGS_SLIDE_SECONDS, -1));
}

void PopupMainMenu::SoundClickerHandler() {
  AnalyticsManager::Instance().OnButtonClick("mainmenu_sound");
  UserData& user = UserData::Instance();
  user.soundOn = !user.soundOn;
  UpdateImage(true);
  // The new setting is already saved; effects that are still playing are cut off here.
  if (SoundManager* manager = SoundManager::instance; manager && !user.soundOn) manager->StopAllSoundFX();
}

void PopupMainMenu::MusicClickerHandler() {
  AnalyticsManager::Instance().OnButtonClick("mainmenu_music");
  UserData& user = UserData::Instance();
  user.musicOn = !user.musicOn;
  UpdateImage(true);
  SoundManager* manager = SoundManager::instance;
  if (!manager) return;
  if (user.musicOn) {
    // Switching off stopped the music altogether, so switching on has to start it again.
    manager->PlaySoundOutGame();
  } else {
    manager->StopAllMusic();
  }
}

void PopupMainMenu::TapToStartPVP() {
  if (!PvPListBuilt()) return;
  if (Brimble* controller = Brimble::instance) controller->ShowPopupPVP();
}

void PopupMainMenu::TopPvPHandler() {
  if (!PvPListBuilt()) return;
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_PVP_LEADERBOARD);
}

void PopupMainMenu::ShopLiquidHandler() {
  // Until the record unlocks the shop with a value above 0, the button brings up a notice instead
  // of the screen.
  if (UserData::Instance().Shop_water_unlock() <= 0) {
    if (PopupNotice* notice = Notice()) {
      notice->SetContent("TXT_COMING_SOON", "TXT_WATER_STORAGE", nullptr, "OK");
      notice->Show(true);
    }
  } else if (Brimble* controller = Brimble::instance) {
    controller->ShowPopup(Brimble::POPUP_SHOP_LIQUID);
  }
  // Played on both paths, because this button's slot asks for no default press sound.
  if (SoundManager* manager = SoundManager::instance) manager->PlayButtonSound();
}

void PopupMainMenu::ShopHandClickHandler() {
  AnalyticsManager::Instance().OnButtonClick("mainmenu_shop");
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_SHOP_HAND);
}

void PopupMainMenu::ShareClickerHandler() {
  if (Brimble* controller = Brimble::instance) controller->NativeShare("");
}

void PopupMainMenu::LeaderBoardClickerHandler() {
  // Recorded before the leaderboard opens, so the reason is already in place if the game loses
  // focus to it.
  if (Brimble* controller = Brimble::instance) controller->lastAction = ReasonQuit::AfterClickLeaderBoard;
  if (const auto& showPlatformLeaderboard = GameSignals::Get().showPlatformLeaderboard) showPlatformLeaderboard();
}

void PopupMainMenu::BackHandler() {
  PopupNotice* notice = Notice();
  if (!notice) return;
  // The dialog is shared, so its text and buttons are set anew before each showing. Neither
  // callback captures the menu, so the dialog may outlive it.
  notice->SetContent(
      "EXIT_QUESTION", "EXIT_TITLE", [] { ExitYesHandler(); }, "EXIT_YES", [] { ExitNoHandler(); }, "EXIT_NO");
  notice->Show(true);
}

void PopupMainMenu::ExitYesHandler() {
  Brimble::Log("QUIT QUIT QUIT");
  engine::Application::Quit();
}

void PopupMainMenu::ExitNoHandler() {}

void PopupMainMenu::ResetHanlder() {
  // The record is reset before quitting, so this session does not play on with it.
  UserData::Reset();
  engine::Application::Quit();
}

void PopupMainMenu::CheckForceUpdate() {
  PopupNotice* notice = Notice();
  // Update calls this every frame. Leaving a visible notice alone keeps the exit question or any
  // other message from being overwritten; once it closes, the update notice comes up again as long
  // as the version check asks for it.
  if (!notice || notice->IsShown()) return;
  if (MyUtils::CompareVersion(engine::Application::Version(), UserData::Instance().Force_update_version()) > 0) return;
  notice->SetContent(
      "FORCE_UPDATE_VERSION", "", [] { ForceUpdateVersion(); }, "OK");
  notice->Show(true);
}

void PopupMainMenu::ForceUpdateVersion() {
  const std::string& url = UserData::Instance().Url_playstore();
  // Without a store address the button opens nothing.
  if (!url.empty()) engine::Application::OpenURL(url);
}
