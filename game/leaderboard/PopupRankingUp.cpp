/*
 * Fills the rank-climb popup and times what happens around its animation. Awake binds the child
 * widgets, SetData writes both ranks and both player cards into them, and Show(true) requests the
 * sounds. Once the animation ends, AnimatorEndHandler starts a delayed sequence that asks Brimble
 * for the PvP popup. SetData keeps no copy of its values, so Awake has to run before it.
 */
#include "game/leaderboard/PopupRankingUp.h"

#include "engine/anim/RequireChild.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/leaderboard/DisplayName.h"
#include "game/shell/Brimble.h"

namespace {

// An unbound label is skipped, so the remaining ones still get their values.
void SetNumber(engine::Text* text, int value) {
  if (text) text->SetText(std::to_string(value));
}

}  // namespace

void PopupRankingUp::Awake() {
  rankDown = engine::RequireChild<engine::Text>(*this, "Panel/Ranks/Before/Value");
  rankUp = engine::RequireChild<engine::Text>(*this, "Panel/Ranks/After/Value");
  myAvatar = engine::RequireChild<engine::RawImage>(*this, "Panel/Me/Avatar/Picture");
  myAvatarName = engine::RequireChild<engine::Text>(*this, "Panel/Me/Avatar/Letter");
  myDisplayName = engine::RequireChild<engine::Text>(*this, "Panel/Me/Name");
  myWon = engine::RequireChild<engine::Text>(*this, "Panel/Me/Won/Value");
  myLost = engine::RequireChild<engine::Text>(*this, "Panel/Me/Lost/Value");
  enemyAvatar = engine::RequireChild<engine::RawImage>(*this, "Panel/Enemy/Avatar/Picture");
  enemyAvatarName = engine::RequireChild<engine::Text>(*this, "Panel/Enemy/Avatar/Letter");
  enemyDisplayName = engine::RequireChild<engine::Text>(*this, "Panel/Enemy/Name");
  enemyWon = engine::RequireChild<engine::Text>(*this, "Panel/Enemy/Won/Value");
  enemyLost = engine::RequireChild<engine::Text>(*this, "Panel/Enemy/Lost/Value");
}

// A climb from 12 to 9 comes in as myRank 12 and enemyRank 9: the Before label gets 12 and the
// After label gets 9.
void PopupRankingUp::SetData(int myRank, const std::string& myAvatarBase64, const std::string& myDName, int myNumWon,
                             int myNumLost, int enemyRank, const std::string& enemyAvatarBase64,
                             const std::string& enemyDName, int enemyNumWon, int enemyNumLost) {
  SetNumber(rankDown.Get(), myRank);
  SetNumber(rankUp.Get(), enemyRank);
  Brimble::SetAvatar(myAvatarBase64, myAvatar.Get(), myDName, myAvatarName.Get());
  if (myDisplayName) myDisplayName->SetText(MyUtils::ShownName(myDName));
  SetNumber(myWon.Get(), myNumWon);
  SetNumber(myLost.Get(), myNumLost);
  Brimble::SetAvatar(enemyAvatarBase64, enemyAvatar.Get(), enemyDName, enemyAvatarName.Get());
  if (enemyDisplayName) enemyDisplayName->SetText(MyUtils::ShownName(enemyDName));
  SetNumber(enemyWon.Get(), enemyNumWon);
  SetNumber(enemyLost.Get(), enemyNumLost);
}

void PopupRankingUp::Show(bool value) {
  PopupBase::Show(value);
  if (!value) return;
  if (SoundManager* sound = SoundManager::instance) {
    // Both sounds are requested at once; only their delays, 1.8 and 3.5, put the unlock ahead of
    // the congratulation.
    sound->PlaySoundFX(sound->soundUnlockCategory, false, 1, 1, SOUND_UNLOCK_DELAY);
    sound->PlaySoundFX(sound->soundGetCongrat, false, 1, 1, SOUND_CONGRAT_DELAY);
  }
}

void PopupRankingUp::AnimatorEndHandler() {
  // Stopping the earlier wait leaves one return pending: a second call one second after the first
  // restarts the two seconds.
  StopSequence(backToPvP);
  backToPvP = StartSequence(DelayShowPopupPVP(BACK_TO_PVP_SECONDS));
}

engine::Sequence PopupRankingUp::DelayShowPopupPVP(float delay) {
  co_await engine::Wait(delay);
  // The controller is looked up after the wait, because it may have gone away in the meantime.
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_PVP);
}
