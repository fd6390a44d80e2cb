/*
 * Shows the won picture and carries the outcome on to the result screen. SetData fills both
 * screens in advance, Show plays the matching animation and win sound, and the first tap runs
 * ContinueToResult, which hides this screen and opens the other. SetData has to come before Show,
 * because the animator state is built from the stored star and crown.
 */
#include "game/progress/PopupVictory.h"

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/progress/PopupResult.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"

void PopupVictory::Configure(const engine::Properties& properties) {
  fullImagePath = properties.String("fullImage", fullImagePath);
  labelTextPath = properties.String("labelText", labelTextPath);
  tapAreaPath = properties.String("tapArea", tapAreaPath);
}

void PopupVictory::Awake() {
  fullImage = engine::RequireChild<engine::Image>(*this, fullImagePath);
  labelText = engine::RequireChild<engine::Text>(*this, labelTextPath);
  if (auto* tap = engine::RequireChild<engine::Button>(*this, tapAreaPath)) {
    tap->onClick.AddListener([this] { ClickToContinue(); });
  }
}

void PopupVictory::SetData(const LevelAsset& asset, int finalStar, engine::Vec2 oldPos, bool crown_, bool newStar_) {
  (void)oldPos;  // the picture has its own place on this screen
  star = finalStar;
  crown = crown_;
  newStar = newStar_;
  levelAsset = asset;
  if (fullImage) {
    fullImage->SetSprite(levelAsset->GetFullSprite(finalStar));
    fullImage->SetNativeSize();
    if (auto* rect = fullImage->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({levelAsset->Data().extraX, 0});
    }
  }
  if (labelText) {
    // A crown takes precedence over the star count, here as in ShowState.
    labelText->SetText(crown ? CLangManager::Instance().GetText("TXT_PERFECT")
                             : DataManager::Instance().GetTextByStar(star));
  }
  if (Brimble* controller = Brimble::instance) {
    // The cast gives null when the slot holds another class, and ContinueToResult checks for that
    // again.
    popupResult = dynamic_cast<PopupResult*>(controller->GetPopup(Brimble::POPUP_VICTORY_RESULT, true));
    if (popupResult) popupResult->SetData(asset, finalStar, crown, newStar);
  }
  // Makes the screen answer a tap again for the new win.
  clicked = false;
}

std::string PopupVictory::ShowState() const {
  // Two stars without a crown give "Popup Victory 2"; with a crown the star count is ignored.
  return crown ? "Popup Victory Perfect" : "Popup Victory " + std::to_string(star);
}

void PopupVictory::Show(bool value) {
  PopupBase::Show(value);
  if (!value) return;
  MyUtils::PlayAnim(ScreenAnimator(), ShowState());
  if (SoundManager* sound = SoundManager::instance) sound->PlaySoundFX(sound->soundWin, false, 1, 1, 0);
}

void PopupVictory::ClickToContinue() {
  AnalyticsManager::Instance().OnButtonClick("victory_continue");
  // Later taps are still logged but cannot open the result twice.
  if (clicked) return;
  clicked = true;
  CancelInvoke();
  // Must come before StartSequence, or it would also stop the sequence that leads on.
  StopAllSequences();
  StartSequence(ContinueToResult());
}

engine::Sequence PopupVictory::ContinueToResult() {
  Show(false);
  // Handed over before ShowPopup, so the result screen already has the flag when it opens;
  // clearing it afterwards keeps the next win from inheriting this gift.
  if (popupResult) popupResult->needShowOpenGift = needShowOpenGift;
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_VICTORY_RESULT);
  needShowOpenGift = false;
  co_return;
}
