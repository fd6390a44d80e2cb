/*
 * Takes the player from the loading scene into the gameplay scene, and later offers newer asset
 * bundles. IEStart imports the stored bundles, starts UpdateAssetBundles in the background when
 * online, and awaits LoadGameScene. A new catalogue found by FetchNewCatalogue is left in
 * new_asset_bundle_settings with update_available set; SetEnableDownload turns that into one
 * OfferUpdate sequence once the main menu shows. The prompts' buttons only store an answer, which
 * the waiting sequence polls each frame. Downloading and importing are ResourceManager's work, and
 * its fields feed the progress bar.
 */
#include "game/delivery/UILoading.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/delivery/ResourceManager.h"
#include "game/delivery/WidgetLoadingBar.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/record/UserData.h"
#include "game/signals/GameSignals.h"

UILoading* UILoading::instance = nullptr;

namespace {

constexpr float READY_PROGRESS = 0.9f;

struct CatalogueSource {
  std::string url;
  bool acceptWithoutAsking = false;
};

// The source lives in a function-local static, not in the component, so SetCatalogueSource can be
// called before any UILoading object exists.
CatalogueSource& Source() {
  static CatalogueSource source;
  return source;
}

// The number as "##0.0" puts it, in place of "{0}" in the format.
std::string Formatted(std::string_view format, float number) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.1f", number);
  std::string text(format);
  // Only the first "{0}" is replaced: 12.34 in "{0} MB" gives "12.3 MB". A format without it comes
  // back unchanged.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, digits);
  return text;
}

std::string OnOff(bool value) { return value ? "True" : "False"; }

// Ends when the request has ended.
engine::Sequence Send(std::shared_ptr<engine::WebRequest> request) {
  // The request is taken as a shared_ptr by value, so the sequence keeps it alive across the
  // frames it waits.
  request->Send();
  while (!request->isDone()) co_await engine::NextFrame();
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  // An unset label is skipped, as SetFill does for a bar, so the sequences need not test for
  // missing elements.
  if (label) label->SetText(std::move(text));
}

void SetFill(const engine::Ref<WidgetLoadingBar>& bar, float amount) {
  if (bar) bar->SetFillAmount(amount);
}

}  // namespace

void UILoading::SetCatalogueSource(std::string url, bool acceptWithoutAsking) {
  Source() = {std::move(url), acceptWithoutAsking};
}

void UILoading::Configure(const engine::Properties& p) {
  paths.background = p.String("background", paths.background);
  paths.loadingScene = p.String("loadingScene", paths.loadingScene);
  paths.loadingSceneBar = p.String("loadingSceneBar", paths.loadingSceneBar);
  paths.downloading = p.String("downloading", paths.downloading);
  paths.downloadingBar = p.String("downloadingBar", paths.downloadingBar);
  paths.downloadProgress = p.String("downloadProgress", paths.downloadProgress);
  paths.promptUpdate = p.String("promptUpdate", paths.promptUpdate);
  paths.downloadSize = p.String("downloadSize", paths.downloadSize);
  paths.updateYes = p.String("updateYes", paths.updateYes);
  paths.updateNo = p.String("updateNo", paths.updateNo);
  paths.promptRetry = p.String("promptRetry", paths.promptRetry);
  paths.retryYes = p.String("retryYes", paths.retryYes);
  paths.retryNo = p.String("retryNo", paths.retryNo);
  check_online_url = p.String("checkOnlineUrl", check_online_url);
  string_format_download_size = p.String("formatDownloadSize", string_format_download_size);
  string_format_download_progress = p.String("formatDownloadProgress", string_format_download_progress);
}

void UILoading::Awake() {
  if (instance && instance != this) {
    // The duplicate leaves before FindElements, so it hooks up no buttons, and OnDestroy does not
    // clear the first object's instance.
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::World::Current().scenes().DontDestroyOnLoad(gameObject());
  FindElements();
}

void UILoading::FindElements() {
  anim_bg = engine::RequireChild<engine::Animator>(*this, paths.background);
  anim_loading_scene = engine::RequireChild<engine::Animator>(*this, paths.loadingScene);
  widget_fill_loading_scene = engine::RequireChild<WidgetLoadingBar>(*this, paths.loadingSceneBar);
  anim_downloading = engine::RequireChild<engine::Animator>(*this, paths.downloading);
  widget_fill_downloading = engine::RequireChild<WidgetLoadingBar>(*this, paths.downloadingBar);
  text_download_progress = engine::RequireChild<engine::Text>(*this, paths.downloadProgress);
  anim_prompt_update = engine::RequireChild<engine::Animator>(*this, paths.promptUpdate);
  text_download_size = engine::RequireChild<engine::Text>(*this, paths.downloadSize);
  anim_prompt_retry = engine::RequireChild<engine::Animator>(*this, paths.promptRetry);
  ListenTo(paths.updateYes, &UILoading::AnswerPromptForUpdate, true);
  ListenTo(paths.updateNo, &UILoading::AnswerPromptForUpdate, false);
  ListenTo(paths.retryYes, &UILoading::AnswerPromptForRetry, true);
  ListenTo(paths.retryNo, &UILoading::AnswerPromptForRetry, false);
}

void UILoading::ListenTo(std::string_view buttonPath, void (UILoading::*answer)(bool), bool value) {
  if (auto* button = engine::RequireChild<engine::Button>(*this, buttonPath)) {
    // The value is bound per button, so a prompt's Yes and No share one handler that differs only
    // in the bool it receives.
    button->onClick.AddListener([this, answer, value] { (this->*answer)(value); });
  }
}

void UILoading::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UILoading::Start() {
  if (instance == this) StartSequence(IEStart());
}

void UILoading::Update() {
  // The main menu says when it shows through the game's setup.
  const auto& menuShowing = GameSignals::Get().mainMenuShowing;
  bool showing = menuShowing && menuShowing();
  // Calls on a change only, not every frame; a catalogue that arrives while the menu is already
  // showing is handled by FetchNewCatalogue.
  if (showing != update_notify_enabled) SetEnableDownload(showing);
}

void UILoading::DebugLog(std::string_view text) { engine::Log(text); }

engine::Sequence UILoading::IEStart() {
  MyUtils::PlayAnim(anim_bg.Get(), "Show");
  SetText(text_download_size, "");
  SetFill(widget_fill_downloading, 0);
  SetFill(widget_fill_loading_scene, 0);
  // Connectivity is what the world-time service answers; without one to ask
  // the game is offline.
  bool online = false;
  if (const auto& checkServerTime = GameSignals::Get().checkServerTime) {
    co_await checkServerTime();
    // Read after the await, so that it reflects the check that has just ended.
    online = UserData::Instance().hasInternet;
  }
  DebugLog(" ONLINE: " + OnOff(online));
  co_await engine::EndOfFrame();

  ResourceManager* resources = ResourceManager::instance;
  if (resources) {
    resources->debug_log = DebugLog;
    std::vector<AssetBundleSettings> stored = resources->GetStoredABSettings();
    DebugLog("Existing asset bundle count: " + std::to_string(stored.size()));
    // Awaited before the game scene is loaded, so the stored bundles are in place for what that
    // scene looks up. The false leaves the preferences alone, as these records came from there.
    co_await resources->DownloadAssetBundlesFromSettings(std::move(stored), false);
  }
  if (!resources || !resources->loaded) DebugLog("Loading from existing assetbundle failed.");
  // Started without awaiting it: a slow catalogue server does not hold up entry into the game.
  if (online) StartSequence(UpdateAssetBundles());
  DebugLog(" LOADING STEP 4 *****************");
  co_await LoadGameScene();
  DebugLog(" LOADING STEP 5 *****************");
  co_await engine::EndOfFrame();
  // The screen's canvas is an overlay: it needs no camera of the new scene.
  co_await engine::EndOfFrame();
  MyUtils::PlayAnim(anim_bg.Get(), "Hide");
  DebugLog("FINAL STEP *********************");
}

engine::Sequence UILoading::LoadGameScene() {
  co_await MyUtils::PlayAndWait(anim_loading_scene.Get(), "Show", 0, 0);
  std::shared_ptr<engine::AsyncOperation> load = engine::World::Current().scenes().LoadSceneAsync(GetSceneGameName());
  if (!load) co_return;
  load->allowSceneActivation = false;
  bool released = false;
  while (!load->isDone()) {
    // The prefill makes the bar move even while the load reports nothing. It grows by 1/4 per
    // second up to 0.7, which takes 2.8 seconds.
    loading_scene_prefill = std::min(loading_scene_prefill + engine::Time::deltaTime() / loading_scene_prefill_duration,
                                     loading_scene_max_prefill);
    // The real progress fills what the prefill leaves: with a prefill of 0.5 and a progress of 0.4
    // the bar stands at 0.5 + 0.4 * 0.5 = 0.7.
    SetFill(widget_fill_loading_scene, loading_scene_prefill + load->progress() * (1 - loading_scene_prefill));
    // The hide animation plays to its end before the scene is let in, and the flag keeps later
    // rounds of the loop from playing it again.
    if (!released && load->progress() >= READY_PROGRESS) {
      released = true;
      co_await MyUtils::PlayAndWait(anim_loading_scene.Get(), "Hide", 0, 0);
      load->allowSceneActivation = true;
    }
    co_await engine::NextFrame();
  }
  SetFill(widget_fill_loading_scene, 1);
}

engine::Sequence UILoading::UpdateAssetBundles() {
  // Clears what an earlier check found, so OfferUpdate ends at once if no new catalogue follows.
  new_asset_bundle_settings.reset();
  signin_finished = false;
  signin_success = false;
  // Without a source no catalogue can come, and nothing needs the network.
  const std::string& catalogueUrl = Source().url;
  if (catalogueUrl.empty()) co_return;
  // The catalogue's own host tells best whether it can be reached.
  auto check = engine::WebRequest::Get(check_online_url.empty() ? catalogueUrl : check_online_url);
  check->SetTimeout(timeout_duration);
  co_await Send(check);
  bool online = check->result() == engine::WebRequest::Result::Success;
  DebugLog(" ONLINE: " + OnOff(online));
  // Offline simply ends the check; the game keeps the bundles it has already imported.
  if (!online) co_return;
  co_await FetchNewCatalogue();
}

engine::Sequence UILoading::FetchNewCatalogue() {
  ResourceManager* resources = ResourceManager::instance;
  if (!resources) co_return;
  DebugLog("Fetching data from database");
  auto request = engine::WebRequest::Get(Source().url);
  request->SetTimeout(timeout_duration);
  co_await Send(request);
  if (request->result() != engine::WebRequest::Result::Success) {
    engine::LogWarning("Asset bundle catalogue " + request->url() + ": " + request->error());
    co_return;
  }
  std::string why;
  std::optional<std::vector<AssetBundleSettings>> catalogue = AssetBundleSettings::FromJson(request->text(), why);
  if (!catalogue) {
    engine::LogWarning("Asset bundle catalogue " + request->url() + " refused (" + why + "); ignored");
    co_return;
  }
  DebugLog("Checking new asset bundles available when compared with settings");
  // Expired records are trimmed first, otherwise one that this application version cannot use
  // would count as new. If none remain the check returns false.
  if (!resources->CheckNewAssetBundlesAvailable(resources->TrimOutdatedSettings(*catalogue))) co_return;
  DebugLog("New asset bundle available found");
  // This is the whole trimmed catalogue, because an import replaces the full set of bundles.
  new_asset_bundle_settings = resources->new_asset_bundles_settings;
  update_available = true;
  // Passes the current state again, so the offer starts now if the menu is already showing; Update
  // would not call until the next change.
  SetEnableDownload(update_notify_enabled);
}

void UILoading::SetEnableDownload(bool enabled) {
  update_notify_enabled = enabled;
  // A catalogue found while an offer runs keeps its flag and waits for a later call.
  if (!enabled || !update_available || IsSequenceRunning(offer)) return;
  // Cleared as the offer starts, so a declined catalogue is not offered again each time the menu
  // shows.
  update_available = false;
  offer = StartSequence(OfferUpdate());
}

void UILoading::AnswerPromptForUpdate(bool yes) { updateAnswer = yes; }

void UILoading::AnswerPromptForRetry(bool yes) { retryAnswer = yes; }

engine::Sequence UILoading::AwaitAnswer(engine::Animator* prompt, std::optional<bool>& answer) {
  // The previous answer must go first, or a retry prompt shown a second time would end at once
  // with the old one.
  answer.reset();
  MyUtils::PlayAnim(prompt, "Show");
  while (!answer) co_await engine::NextFrame();
  MyUtils::PlayAnim(prompt, "Hide");
}

engine::Sequence UILoading::OfferUpdate() {
  ResourceManager* resources = ResourceManager::instance;
  if (!resources || !new_asset_bundle_settings) co_return;
  // Copied, since the sequence waits over many frames and the member may be reset meanwhile.
  const std::vector<AssetBundleSettings> catalogue = *new_asset_bundle_settings;
  const float offeredMb = resources->GetDownloadSize(catalogue);
  SetText(text_download_size, Formatted(string_format_download_size, offeredMb));
  if (Source().acceptWithoutAsking) {
    // Sets the answer a button would give, so both branches leave a value for the test below.
    updateAnswer = true;
  } else {
    co_await AwaitAnswer(anim_prompt_update.Get(), updateAnswer);
  }
  if (!*updateAnswer) co_return;
  DebugLog("Download and syncing new asset bundles");
  // Repeats until a download succeeds or the player declines the retry. After a decline
  // download_error is still true, so the content is not reloaded and the earlier bundles stay in
  // use.
  for (;;) {
    co_await DownloadWithBar(offeredMb);
    if (!resources->download_error) break;
    DebugLog("Updating new asset bundles failed, showing retry");
    co_await AwaitAnswer(anim_prompt_retry.Get(), retryAnswer);
    if (!*retryAnswer) break;
  }
  if (!resources->download_error) {
    DebugLog("Update new asset bundles success.");
    // Runs after the import, so the content is read from the new bundles.
    if (const auto& reloadContent = GameSignals::Get().reloadContent) reloadContent();
  }
  DebugLog(resources->loaded ? "Asset bundle load success" : "Asset bundle load failed. Fallback to resources.");
  // Keeps the offer running for another second, during which SetEnableDownload starts no second
  // one.
  co_await engine::Wait(1);
}

engine::Sequence UILoading::DownloadWithBar(float offeredMb) {
  ResourceManager* resources = ResourceManager::instance;
  MyUtils::PlayAnim(anim_downloading.Get(), "Show");
  // Runs as a sequence of its own so that this one can redraw the bar each frame; awaiting it
  // directly would show nothing until the end. OfferUpdate has already checked that resources and
  // the catalogue exist. The true stores the catalogue on success.
  engine::SequenceHandle download =
      StartSequence(resources->DownloadAssetBundlesFromSettings(*new_asset_bundle_settings, true));
  while (IsSequenceRunning(download)) {
    // With 12 MB of an offered 48 the bar stands at 0.25 and the label reads "25.0 %". The cap
    // holds it at 1 if more arrives than was announced, and a catalogue without sizes uses the
    // download's own progress, which avoids dividing by zero.
    float progress =
        offeredMb > 0 ? std::min(resources->GetDownloadedMb() / offeredMb, 1.0f) : resources->downloading_progress;
    SetFill(widget_fill_downloading, progress);
    SetText(text_download_progress, Formatted(string_format_download_progress, progress * 100));
    co_await engine::NextFrame();
  }
  MyUtils::PlayAnim(anim_downloading.Get(), "Hide");
}
