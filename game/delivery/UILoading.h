#pragma once
// The loading scene's object (one instance, surviving scene loads): it checks
// the connection, imports the bundles of the stored catalogue, loads the
// gameplay scene behind a progress bar and hides itself. When a catalogue
// address is set it looks for a newer catalogue in the background and offers
// it while the main menu shows: its size, then a download under a bar, then
// the content is read again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/delivery/AssetBundleSettings.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine
class WidgetLoadingBar;

class UILoading : public engine::Behaviour {
  ENGINE_COMPONENT(UILoading)

 public:
  static UILoading* instance;

  // Where newer catalogues come from (a JSON array of records; "" for
  // nowhere) and whether their offer is taken without asking.
  static void SetCatalogueSource(std::string url, bool acceptWithoutAsking);

  static std::string_view GetSceneGameName() { return "Game"; }

  // Keys: the child paths of the elements (background, loadingScene,
  // loadingSceneBar, downloading, downloadingBar, downloadProgress,
  // promptUpdate, downloadSize, updateYes, updateNo, promptRetry, retryYes,
  // retryNo), checkOnlineUrl, formatDownloadSize, formatDownloadProgress.
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetEnableDownload(bool enabled);
  void AnswerPromptForUpdate(bool yes);
  void AnswerPromptForRetry(bool yes);

  engine::Ref<engine::Animator> anim_bg;
  engine::Ref<engine::Animator> anim_loading_scene;
  engine::Ref<engine::Animator> anim_downloading;
  engine::Ref<engine::Animator> anim_prompt_update;
  engine::Ref<engine::Animator> anim_prompt_retry;
  engine::Ref<WidgetLoadingBar> widget_fill_loading_scene;
  engine::Ref<WidgetLoadingBar> widget_fill_downloading;
  engine::Ref<engine::Text> text_download_size;
  engine::Ref<engine::Text> text_download_progress;
  // Empty: the catalogue's address.
  std::string check_online_url;
  // "{0}" stands for the number.
  std::string string_format_download_size = "{0} MB";
  std::string string_format_download_progress = "{0} %";
  bool update_notify_enabled = false;
  bool update_available = false;
  float loading_scene_prefill = 0;
  float loading_scene_max_prefill = 0.7f;
  float loading_scene_prefill_duration = 4;
  float timeout_duration = 7;
  std::optional<std::vector<AssetBundleSettings>> new_asset_bundle_settings;
  bool signin_finished = false;
  bool signin_success = false;

 private:
  engine::Sequence IEStart();
  engine::Sequence LoadGameScene();
  engine::Sequence UpdateAssetBundles();
  engine::Sequence FetchNewCatalogue();
  engine::Sequence OfferUpdate();
  engine::Sequence AwaitAnswer(engine::Animator* prompt, std::optional<bool>& answer);
  engine::Sequence DownloadWithBar(float offeredMb);
  void FindElements();
  void ListenTo(std::string_view buttonPath, void (UILoading::*answer)(bool), bool value);
  static void DebugLog(std::string_view text);

  std::optional<bool> updateAnswer;
  std::optional<bool> retryAnswer;
  engine::SequenceHandle offer;
  struct Paths {
    std::string background = "Canvas/Background";
    std::string loadingScene = "Canvas/LoadingScene";
    std::string loadingSceneBar = "Canvas/LoadingScene/Panel/Bar";
    std::string downloading = "Canvas/Downloading";
    std::string downloadingBar = "Canvas/Downloading/Panel/Bar";
    std::string downloadProgress = "Canvas/Downloading/Panel/Progress";
    std::string promptUpdate = "Canvas/PromptUpdate";
    std::string downloadSize = "Canvas/PromptUpdate/Panel/Size";
    std::string updateYes = "Canvas/PromptUpdate/Panel/Yes";
    std::string updateNo = "Canvas/PromptUpdate/Panel/No";
    std::string promptRetry = "Canvas/PromptRetry";
    std::string retryYes = "Canvas/PromptRetry/Panel/Yes";
    std::string retryNo = "Canvas/PromptRetry/Panel/No";
  } paths;
};
