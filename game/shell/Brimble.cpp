/*
 * Runs the game's shell: it finds the scene's stage objects, creates screens on demand and
 * switches between them, and ties sessions, ads and the daily reward to the application's events.
 * Awake collects the scene and opens the main menu; OnEnable then starts the timed work. Screens
 * live in listScreen by id: GetPopup fills a slot from the ScreenRegistry entry, and ShowPopup
 * hides the others and runs the entry's hooks. Focus, pause and quit share the session times and
 * flags that decide what is reported.
 */
#include "game/shell/Brimble.h"

#include <cmath>

#include <cstdint>
#include <limits>

#include "engine/anim/RequireChild.h"
#include "engine/anim/Template.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/content/DataManager.h"
#include "game/content/ItemMask.h"
#include "game/content/LevelAsset.h"
#include "game/helpers/ObjectPath.h"
#include "game/record/UserData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LogManager.h"
#include "game/services/QuarvelUtils.h"
#include "game/shell/CaroLoop.h"
#include "game/shell/FPS.h"
#include "game/shell/PopupBase.h"
#include "game/shell/PopupMainMenu.h"
#include "game/shell/PopupNotice.h"
#include "game/shell/ScreenRegistry.h"
#include "game/stage/BallContainer.h"
#include "game/stage/Water.h"

// The limits here and in the record must agree, or ids that are valid on one side would run past
// the slots or uid range of the other. A mismatch stops the build.
static_assert(Brimble::MAX_CATEGORIES == UserData::MAX_CATEGORY_SLOTS);
static_assert(Brimble::MAX_LEVELS == UserData::MAX_RETRY_SLOTS);
static_assert(Brimble::MAX_LEVELS_PER_CATEGORY == UserData::LEVEL_UID_FACTOR);

Brimble* Brimble::instance = nullptr;

namespace {

std::string LevelIdText(int category, int level) { return std::to_string(category) + std::to_string(level); }

// A screen in a slot that is still alive: a destroyed one, even before the
// end of the frame removes it, reads as empty.
PopupBase* Live(const engine::Ref<PopupBase>& slot) {
  PopupBase* screen = slot.Get();
  return screen && !screen->gameObject()->IsDestroyed() ? screen : nullptr;
}

}  // namespace

void Brimble::Log(std::string_view s, bool needClear) {
  (void)needClear;
  engine::Log(s);
}

// A key that is missing leaves the field as it was, so the defaults in the class stay in force. A
// camera list is replaced as a whole, not merged.
void Brimble::Configure(const engine::Properties& properties) {
  if (properties.Has("cameras")) cameraPaths = properties.Strings("cameras");
  popupLayerPath = properties.String("popupLayer", popupLayerPath);
  stagePath = properties.String("stage", stagePath);
  enemyStagePath = properties.String("enemyStage", enemyStagePath);
  if (properties.Has("enemyCameras")) enemyCameraPaths = properties.Strings("enemyCameras");
  fpsPath = properties.String("fps", fpsPath);
  noticeTemplate = properties.String("notice", noticeTemplate);
  bigCatStagePath = properties.String("bigCatStage", bigCatStagePath);
  bigCatWaterPath = properties.String("bigCatWater", bigCatWaterPath);
  bigCatCameraPath = properties.String("bigCatCamera", bigCatCameraPath);
}

void Brimble::Awake() {
  // Only one shell may run. A second one destroys itself and returns before it looks anything up
  // or opens a screen.
  if (instance && instance != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::Time::SetTargetFrameRate(60);

  // A camera's position in this list is its id for SetCameraActive, so the order of the paths
  // matters. A slot is added even when the camera is not found, which keeps later ids from
  // shifting.
  for (const std::string& path : cameraPaths)
    listCamera.emplace_back(engine::RequireChild<engine::Camera>(*this, path));
  popupLayer = engine::RequireChildObject(*this, popupLayerPath);
  engine::GameObject* stage = engine::RequireChildObject(*this, stagePath);
  if (stage) {
    liquidSource = engine::RequireChild<engine::ParticleSystem>(*this, stagePath + "/LiquidSource");
    liquidExplode = engine::RequireChild<engine::ParticleSystem>(*this, stagePath + "/LiquidExplode");
    liquidSolid = engine::RequireChild<Water>(*this, stagePath + "/LiquidSolid");
    itemMask = engine::RequireChild<ItemMask>(*this, stagePath + "/ItemMask");
    itemShape = engine::RequireChild<engine::SpriteRenderer>(*this, stagePath + "/ItemShape");
    ballContainer = engine::RequireChild<BallContainer>(*this, stagePath + "/Container/Balls");
  }
  FindEnemyStage();
  fps = MyUtils::FindRelative<FPS>(gameObject(), fpsPath);  // optional: present only in debug builds of the scene
  stageMainBigCat = engine::RequireChildObject(*this, bigCatStagePath);
  bigCatWater = engine::RequireChild<Water>(*this, bigCatWaterPath);
  cameraBigCatWater = engine::RequireChild<engine::Camera>(*this, bigCatCameraPath);
  // The notice is made ahead of need and kept inactive. If the template cannot be made,
  // popupNoInternet stays empty.
  if (engine::GameObject* notice = engine::Template::Instantiate(noticeTemplate, popupLayer.Get())) {
    notice->SetActive(false);
    popupNoInternet = notice->GetComponent<PopupNotice>();
    if (!popupNoInternet) engine::LogError("Template '" + noticeTemplate + "' has no notice component");
  }
  // The scene opens on the main menu.
  ShowPopup(POPUP_MAIN_MENU);
}

void Brimble::FindEnemyStage() {
  enemyPackage = engine::RequireChildObject(*this, enemyStagePath);
  // The cameras are told apart by position alone, so any other number of paths assigns none of
  // them.
  if (enemyCameraPaths.size() == 3) {
    enemyFullLiquidCamera = engine::RequireChild<engine::Camera>(*this, enemyCameraPaths[0]);
    enemyLiquidCamera = engine::RequireChild<engine::Camera>(*this, enemyCameraPaths[1]);
    enemyMaskCamera = engine::RequireChild<engine::Camera>(*this, enemyCameraPaths[2]);
  } else {
    engine::LogError("Brimble: enemyCameras names the full, liquid and mask cameras, in that order");
  }
  if (!enemyPackage) return;
  enemyItemMask = engine::RequireChild<ItemMask>(*this, enemyStagePath + "/ItemMask");
  enemyItemShape = engine::RequireChild<engine::SpriteRenderer>(*this, enemyStagePath + "/ItemShape");
  enemyLiquidSource = engine::RequireChild<engine::ParticleSystem>(*this, enemyStagePath + "/LiquidSource");
  enemyLiquidExplode = engine::RequireChild<engine::ParticleSystem>(*this, enemyStagePath + "/LiquidExplode");
  enemyLiquidSolid = engine::RequireChild<Water>(*this, enemyStagePath + "/LiquidSolid");
}

void Brimble::OnDestroy() {
  // A duplicate that Awake turned away must not clear the pointer to the shell that is still
  // running.
  if (instance == this) instance = nullptr;
}

void Brimble::OnEnable() {
  // Enabling can happen again later, but the start sequence must run once. The instance test also
  // keeps out a duplicate whose destruction is still pending.
  if (wasEnabledOnce || instance != this) return;
  wasEnabledOnce = true;
  CheckAndGetServerTime();
  StartSequence(IEStart());
}

// Spreads the start-up work over about three seconds. The waits are relative: the session is
// updated after two, and the banner is requested after three. ShowPopupDailyReward runs as a
// sequence of its own, so a long wait there does not hold up the banner.
engine::Sequence Brimble::IEStart() {
  UserData::Instance().Ping();
  co_await engine::Wait(1);
  co_await engine::Wait(1);
  if (UserData::Instance().UpdateSession() <= 1) ShowPopupDailyReward(1.0f);
  co_await engine::Wait(1);
  // CheckAndShowAds sets this flag and saves it, so on later runs the banner can come at start-up.
  if (engine::PlayerPrefs::GetInt("allowShowInter", 0) != 0) AdsManager::Instance().RequestBanner();
}

// The screens stand above the banner, which covers the bottom of the window.
void Brimble::LayOutAboveBanner() {
  auto* layer = popupLayer ? popupLayer->GetComponent<engine::RectTransform>() : nullptr;
  if (!layer) return;
  // Converts the banner's height into the layer's own units: a height of 150 at a scale of 1.5
  // gives an offset of 100. A scale of zero gives 0 instead of a division by zero.
  const float scale = std::abs(layer->lossyScale().y);
  const float bottom = scale > 0 ? AdsManager::Instance().BannerHeight() / scale : 0;
  // Runs every frame, so the offset is written only when it has changed. The left offset is kept.
  if (layer->offsetMin().y != bottom) layer->SetOffsetMin({layer->offsetMin().x, bottom});
}

void Brimble::Update() {
  LayOutAboveBanner();
  if (!engine::Input::GetKeyUp(engine::KeyCode::Escape) || !popupLayer) return;
  // Only the last active screen in the layer gets the key, so one press never closes two screens.
  PopupBase* last = nullptr;
  for (PopupBase* screen : popupLayer->GetComponentsInChildren<PopupBase>()) {
    if (screen->isActiveAndEnabled()) last = screen;
  }
  if (last) last->BackHandler();
}

// With autoNew false this only looks the screen up and may return nullptr. With true it creates a
// missing one, and nullptr means that creation failed. `popupType` indexes listScreen directly, so
// it must be a valid screen id.
PopupBase* Brimble::GetPopup(int popupType, bool autoNew) {
  PopupBase* existing = Live(listScreen[popupType]);
  if (!autoNew || existing) return existing;
  const ScreenEntry* entry = ScreenRegistry::Find(popupType);
  if (!entry) {
    engine::LogError("GetPopup: no module registers screen " + std::to_string(popupType));
    return nullptr;
  }
  std::string path = std::string(POPUP_FOLDER) + entry->templateName;
  engine::GameObject* created = engine::Template::Instantiate(path, popupLayer.Get());
  if (!created) return nullptr;  // the template logged what is wrong
  auto* screen = created->GetComponent<PopupBase>();
  if (!screen) {
    engine::LogError("Template '" + path + "' has no screen component");
    // Without this the useless object would stay in the layer, and each further attempt would add
    // another.
    engine::GameObject::Destroy(created);
    return nullptr;
  }
  // The new screen stays hidden until someone calls Show. Its slot is filled before the created
  // hook runs, so a hook that asks for the same screen finds this one instead of making a second.
  created->SetActive(false);
  listScreen[popupType] = screen;
  if (entry->created) entry->created(*this, *screen);
  return screen;
}

// Passes on the big picture's stage, water and camera, which Awake found in the scene; the menu
// comes from a template and is given them here.
void Brimble::HandOverMainMenuStage(PopupBase& screen) const {
  auto* menu = dynamic_cast<PopupMainMenu*>(&screen);
  if (!menu) {
    engine::LogError("Template 'Popup Main Menu' carries no main menu; its big picture stays off");
    return;
  }
  menu->water = bigCatWater;
  menu->stageMainBigCat = stageMainBigCat;
  menu->cameraBigCatWater = cameraBigCatWater;
}

PopupBase* Brimble::popupIngameScreen() {
  // A destroyed session screen does not count as cached, so it is fetched or made again through
  // GetPopup.
  if (PopupBase* cached = Live(popupIngame)) return cached;
  popupIngame = GetPopup(POPUP_INGAME, true);
  return popupIngame.Get();
}

void Brimble::SetCameraActive(int cameraId, bool active) {
  // Ids past the end and cameras that were not found are ignored. The id must not be negative.
  if (cameraId < static_cast<int>(listCamera.size()) && listCamera[cameraId]) {
    listCamera[cameraId]->gameObject()->SetActive(active);
  }
}

void Brimble::DestroyScreenNow(int popupType) {
  // The slot is not cleared, but Live treats it as empty from this moment, so the next GetPopup
  // makes a new screen.
  if (PopupBase* screen = Live(listScreen[popupType])) engine::GameObject::Destroy(screen->gameObject());
}

PopupBase* Brimble::ShowPopup(int popupType) {
  // Made before the others go, so a screen that cannot be made leaves the
  // current one in place.
  PopupBase* shown = GetPopup(popupType, true);
  if (!shown) {
    engine::LogError("ShowPopup: no screen for id " + std::to_string(popupType));
    return nullptr;
  }
  // Every camera but the main one goes off first. Whatever Show or the shown hook below switches
  // on therefore stays on.
  for (int i = CAMERA_MAIN + 1; i < static_cast<int>(listCamera.size()); ++i) SetCameraActive(i, false);
  // The other screens are hidden before the new one shows, so its Show runs last and has the final
  // say over anything they share.
  for (int i = 0; i < POPUP_MAX; ++i) {
    if (i == popupType) continue;
    if (PopupBase* screen = Live(listScreen[i])) screen->Show(false);
  }
  shown->Show(true);
  const ScreenEntry* entry = ScreenRegistry::Find(popupType);
  if (SoundManager* sound = SoundManager::instance) {
    if (entry->outOfGame) {
      sound->PlaySoundOutGame();
    } else {
      sound->PlaySoundInGame();
    }
  }
  // The pour's looks belong to the pour: out of the game the background is plain.
  if (entry->outOfGame) CaroLoop::ChangeBGType(CaroBGType::TYPE_BASE);
  if (entry->shown) entry->shown(*this, *shown);
  return shown;
}

// Starts the level in currentCategory and currentLevel, which must be set beforehand. The
// analytics start comes before the session's start hook, so actions reported from that hook
// already count towards the new attempt.
void Brimble::Init() {
  UserData& user = UserData::Instance();
  Log("Brimble Init => currentCategory: " + std::to_string(user.currentCategory) +
      " -- currentLevel: " + std::to_string(user.currentLevel));
  ShowPopup(POPUP_INGAME);
  AnalyticsManager::Instance().OnStartLevel(LevelIdText(user.currentCategory, user.currentLevel), "", "");
  PopupBase* session = popupIngameScreen();
  const ScreenEntry* entry = ScreenRegistry::Find(POPUP_INGAME);
  if (session && entry && entry->start) entry->start(*session);
}

void Brimble::AutoloadFirstLevel() {
  UserData& user = UserData::Instance();
  // The categories must already be loaded. The level's id is taken from its info rather than
  // assumed to be 1.
  int firstLevel = user.GetCategoryInfo(1)->GetLevelInfo(1).levelId;
  user.currentCategory = 1;
  user.currentLevel = firstLevel;
  Init();
}

void Brimble::ReloadAll() {
  DataManager::Instance().InitCategories("");
  // The category screen refreshes its items when it is created.
  GetPopup(POPUP_CATEGORIES, true);
  ShowPopup(POPUP_MAIN_MENU);
}

void Brimble::BackToMain() {
  CaroLoop::ChangeBGType(CaroBGType::TYPE_BASE);
  if (SoundManager* sound = SoundManager::instance) sound->PlaySoundFX(sound->soundBack, false, 1, 1, 0);
  ShowPopup(POPUP_MAIN_MENU);
}

void Brimble::ShowPopupPVP() {
  CheckAndGetServerTime();
  PopupBase* match = ShowPopup(POPUP_PVP);
  const ScreenEntry* entry = ScreenRegistry::Find(POPUP_PVP);
  if (match && entry && entry->start) entry->start(*match);
}

// Ads begin once the player has reached level 4. Below that, and with the flag unset, the call
// does nothing. The first call at level 4 or higher saves the flag and requests the banner; after
// that the level is no longer looked at, so level 1 of another category shows ads too.
void Brimble::CheckAndShowAds(PopupBase* popup) {
  (void)popup;
  if (engine::PlayerPrefs::GetInt("allowShowInter", 0) == 0) {
    if (UserData::Instance().currentLevel < 4) return;
    engine::PlayerPrefs::SetInt("allowShowInter", 1);
    engine::PlayerPrefs::Save();
    AdsManager::Instance().RequestBanner();
  }
  AdsManager::Instance().ShowInterstitialAds("popup", "show", nullptr);
}

void Brimble::CheckAndGetServerTime() {
  // Ends a check that is still running, so at most one is under way however often this is called.
  StopSequence(serverTimeCheck);
  serverTimeCheck = StartSequence(UserData::Instance().CheckServerTime(std::numeric_limits<std::int64_t>::max()));
}

void Brimble::ShowPopupDailyReward(float delay) {
  // A newer request replaces a waiting one; two sequences would each grant the reward.
  StopSequence(dailyRewardDisplay);
  dailyRewardDisplay = StartSequence(DelayShowDailyReward(delay));
}

engine::Sequence Brimble::DelayShowDailyReward(float delay) {
  co_await engine::Wait(delay);
  Log("START DelayShowDailyReward ++++++++++++++=");
  UserData& user = UserData::Instance();
  // Looks again each frame until the tutorial is done and both victory screens are gone. Live
  // tests whether a screen exists, not whether it is visible, so one that is merely hidden still
  // holds the reward back.
  while (!user.tutorialCompleted || Live(listScreen[POPUP_VICTORY]) || Live(listScreen[POPUP_VICTORY_RESULT])) {
    co_await engine::NextFrame();
  }
  Log("show DelayShowDailyReward ++++++++++++++=");
  const std::vector<DailyRewardEntry>* table = user.DailyRewardJSON();
  if (!table || table->empty()) co_return;
  // The remainder starts the table over when the days run past it: with 7 entries, item 9 gives
  // entry 2. The entry is copied, so the amounts added below are those read here.
  DailyRewardEntry entry = (*table)[static_cast<size_t>(user.CurrentItemDR()) % table->size()];
  // The screen reads the day before it is counted.
  if (PopupBase* screen = GetPopup(POPUP_DAILY_REWARD, true)) screen->Show(true);
  // Added outside the test above, so the reward is granted even when its screen cannot be made.
  // The save comes last and covers coins, hints and the day together.
  user.totalCoin += entry.coin;
  user.totalHint += entry.hint;
  user.currentItemDR += 1;
  UserData::Save();
}

void Brimble::GoToStoreToUpdate() {
  engine::Application::OpenURL(UserData::Instance().Url_playstore());
  engine::Application::Quit();
}

void Brimble::NativeShare(const std::string& msg) { QuarvelUtils::Share(msg); }

// The overlay has to be present and active in the hierarchy; a scene without one is never in
// debug.
bool Brimble::IsDebug() const {
  FPS* overlay = fps.Get();
  return overlay && overlay->gameObject()->activeInHierarchy();
}

void Brimble::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  sessionStartTime = engine::Time::realtimeSinceStartup();
  // Only an absence of more than 300 seconds is put down to the last action. Leaving at 100 and
  // returning at 450 makes 350 and reports lastAction; returning at 250 makes 150 and reports
  // DoNothing.
  ReasonQuit reason = sessionStartTime - sessionEndTime > 300 ? lastAction : ReasonQuit::DoNothing;
  LogManager::ReasonReturnGame(ReasonQuitName(reason));
  if (!isFromAds && UserData::Instance().tutorialCompleted) Log("Call ad from OnApplicationFocus");
  // These resets open a new session: clearing pauseReported is what lets the next leaving be
  // reported.
  isFromAds = false;
  playCountPVP = 0;
  pauseReported = false;
}

void Brimble::OnApplicationPause(bool paused) {
  if (paused) ReportPause();
  AdsManager::Instance().OnApplicationPause(paused);
}

void Brimble::OnApplicationQuit() { ReportPause(); }

void Brimble::ReportPause() {
  // A quit that follows a pause is the same leaving; report it once.
  if (pauseReported) return;
  pauseReported = true;
  // OnApplicationFocus measures the absence from this time.
  sessionEndTime = engine::Time::realtimeSinceStartup();
  LogManager::ReasonQuitGame(ReasonQuitName(lastAction));
  LogManager::UpdateUserProperty();
  // Sent once per session, however many matches were played; the count goes back to zero on
  // return.
  if (playCountPVP > 0) LogManager::PlayCountPVP();
}
