/*
 * Shows why a level was lost and then moves on, either by a tap or by a timer. SetData has to
 * follow Awake, since it fills the parts found there; it also prepares the failed-result screen
 * and starts the timer. Tap, timer and back button all end in ClickHandler, which cancels the
 * pending call and then goes either to the PvP screen or back into the level, depending on
 * goOnPvP.
 */
#include "game/progress/PopupFailed.h"

#include <string_view>

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "game/content/LevelAsset.h"
#include "game/delivery/ResourceManager.h"
#include "game/progress/PopupResultFailed.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"
#include "game/signals/GameSignals.h"

namespace {

// The caption's text key and the picture of each known reason.
struct ReasonLook {
  std::string_view textKey;
  std::string_view icon;
};

// The looks are static, so the returned pointer stays valid after the call. Null stands for an
// unknown reason, and SetData then falls back to a general losing text and hides the picture.
const ReasonLook* LookOf(FailureReason reason) {
  static constexpr ReasonLook NOT_ENOUGH{"TXT_FAIL_NOT_ENOUGH", "UI/fail_not_enough"};
  static constexpr ReasonLook TOO_MUCH{"TXT_FAIL_TOO_MUCH", "UI/fail_too_much"};
  static constexpr ReasonLook BURST{"TXT_FAIL_BURST", "UI/fail_burst"};
  switch (reason) {
    case FailureReason::UnderFilled: return &NOT_ENOUGH;
    case FailureReason::Overflowed: return &TOO_MUCH;
    case FailureReason::Burst: return &BURST;
    case FailureReason::Unknown: break;
  }
  return nullptr;
}

}  // namespace

// Each path keeps its default when the property is absent. Awake reads these paths, so they must
// be set before it runs.
void PopupFailed::Configure(const engine::Properties& properties) {
  outlinePath = properties.String("outline", outlinePath);
  labelPath = properties.String("label", labelPath);
  reasonIconPath = properties.String("reasonIcon", reasonIconPath);
  tapAreaPath = properties.String("tapArea", tapAreaPath);
}

void PopupFailed::Awake() {
  outline = engine::RequireChild<engine::Image>(*this, outlinePath);
  label = engine::RequireChild<engine::Text>(*this, labelPath);
  reasonIcon = engine::RequireChild<engine::Image>(*this, reasonIconPath);
  if (auto* tap = engine::RequireChild<engine::Button>(*this, tapAreaPath)) {
    tap->onClick.AddListener([this] { ClickHandler(); });
  }
}

void PopupFailed::SetData(const LevelAsset& asset, bool goOnPvP_, FailureReason reason) {
  goOnPvP = goOnPvP_;
  if (outline) {
    outline->SetSprite(asset.outlineSprite);
    outline->SetNativeSize();
    if (auto* rect = outline->GetComponent<engine::RectTransform>()) {
      // Offset from where the template puts it, so repeated failures land in one place.
      if (!outlineHomeKnown) {
        // Taken once, before the first shift. With a home of 20, an extraX of 15 gives 35 and a
        // later extraX of -5 gives 15; adding to the current position would give 30.
        outlineHomeX = rect->anchoredPosition().x;
        outlineHomeKnown = true;
      }
      rect->SetAnchoredPosition({outlineHomeX + asset.Data().extraX, rect->anchoredPosition().y});
    }
  }
  const ReasonLook* look = LookOf(reason);
  if (label) {
    label->SetText(look ? CLangManager::Instance().GetText(look->textKey) : DataManager::Instance().GetTextLose());
  }
  if (reasonIcon) {
    reasonIcon->SetSprite(look ? ResourceManager::Load<engine::Sprite>(look->icon) : nullptr);
    reasonIcon->gameObject()->SetActive(look != nullptr);
  }
  if (Brimble* controller = Brimble::instance) {
    popupResultFailed = dynamic_cast<PopupResultFailed*>(controller->GetPopup(Brimble::POPUP_FAILED_RESULT, true));
    if (popupResultFailed) popupResultFailed->SetData(asset);
  }
  // The countdown starts with the data, not with Show. The method is found by name through
  // ENGINE_METHODS.
  Invoke("ClickHandler", AUTO_CONTINUE_SECONDS);
}

void PopupFailed::Show(bool value) {
  PopupBase::Show(value);
  if (value) {
    if (SoundManager* sound = SoundManager::instance) sound->PlaySoundFX(sound->soundLose, false, 1, 1, 0);
  }
}

void PopupFailed::ClickHandler() {
  AnalyticsManager::Instance().OnButtonClick("fail_click");
  // After a tap the timer is still pending; left alone, it would run this handler a second time
  // and restart the level again.
  CancelInvoke("ClickHandler");
  Brimble* controller = Brimble::instance;
  if (!controller) return;
  if (goOnPvP) {
    // Cleared before leaving, so the flag serves one failure and the next call takes the ordinary
    // path unless SetData sets it again.
    goOnPvP = false;
    controller->ShowPopup(Brimble::POPUP_PVP);
    // The signal may have no handler, hence the test. It is raised after the PvP screen has been
    // asked for.
    if (const auto& lose = GameSignals::Get().loseMatchOnPvPScreen) lose();
    return;
  }
  controller->CheckAndShowAds(this);
  Show(false);
  controller->Init();
}

// Logs its own event and then the one in ClickHandler, so a back press leaves two entries.
void PopupFailed::BackHandler() {
  AnalyticsManager::Instance().OnButtonClick("fail_back");
  ClickHandler();
}
