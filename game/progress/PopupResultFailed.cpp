/*
 * Finds the outline and buttons once in Awake and wires each button to a handler that logs its own
 * analytics name before asking the controller to act. SetData gives the outline its level sprite
 * and depends on Awake having run, since it returns at once while the outline is unset.
 */
#include "game/progress/PopupResultFailed.h"

#include "engine/anim/RequireChild.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/content/LevelAsset.h"
#include "game/helpers/ButtonSound.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"

void PopupResultFailed::Awake() {
  outline = engine::RequireChild<engine::Image>(*this, "Outline");
  retryButton = engine::RequireChild<engine::Button>(*this, "Buttons/Retry");
  shareButton = engine::RequireChild<engine::Button>(*this, "Top/Share");
  backButton = engine::RequireChild<engine::Button>(*this, "Top/Back");
  if (retryButton) retryButton->onClick.AddListener([this] { retryHandler(); });
  if (shareButton) shareButton->onClick.AddListener([this] { ShareHandler(); });
  if (backButton) backButton->onClick.AddListener([this] { BackHandler(); });
  MyUtils::AddSoundForButton(retryButton.Get());
  MyUtils::AddSoundForButton(shareButton.Get());
  // Back takes the sound manager's own back sound, so without a manager this button gets none
  // here; the other two leave the choice to the helper's default.
  if (SoundManager* sound = SoundManager::instance) MyUtils::AddSoundForButton(backButton.Get(), sound->soundBack);
}

void PopupResultFailed::SetData(const LevelAsset& asset) {
  if (!outline) return;
  outline->SetSprite(asset.outlineSprite);
  // Has to follow SetSprite, because the size is taken from the sprite just assigned.
  outline->SetNativeSize();
}

void PopupResultFailed::retryHandler() {
  AnalyticsManager::Instance().OnButtonClick("resultfail_retry");
  if (Brimble* controller = Brimble::instance) controller->Init();
}

void PopupResultFailed::BackHandler() {
  AnalyticsManager::Instance().OnButtonClick("resultfail_back");
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_LEVEL);
}

void PopupResultFailed::ShareHandler() {
  AnalyticsManager::Instance().OnButtonClick("resultfail_share");
  if (Brimble* controller = Brimble::instance) controller->NativeShare("");
}
