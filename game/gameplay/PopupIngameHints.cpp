// Hints (a photograph of the perfect pile) and the first level's tutorial hand.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/content/CDynamicText.h"
#include "game/content/LevelAsset.h"
#include "game/content/LevelData.h"
#include "game/content/PourRules.h"
#include "game/gameplay/PopupIngame.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/helpers/SceneHelpers.h"
#include "game/record/UserData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupNotice.h"
#include "game/stage/BallContainer.h"

namespace {

// Accepted clicks must be more than this far apart in real time, so quick taps cannot open the
// rewarded video twice.
constexpr float HINT_GUARD_SECONDS = 2;

// The tutorial's instruction, a label above the hand, and its captions.
constexpr std::string_view TUTORIAL_INSTRUCTION = "Instruction";
constexpr std::string_view TUTORIAL_PRESS_KEY = "TXT_TUTORIAL_FILL_PUMP";
constexpr std::string_view TUTORIAL_LET_GO_KEY = "TXT_TUTORIAL_LET_GO";

void SetContainerLayer(BallContainer* container, int layer) {
  if (container) MyUtils::SetLayerRecursively(container->gameObject(), layer);
}

// Shows the caption of `key` above the tutorial hand, or no instruction for
// an empty key. The label belongs to the hand's template and is optional.
void ShowTutorialInstruction(engine::Animator* tutorial, std::string_view key) {
  engine::GameObject* label = tutorial ? tutorial->gameObject()->Find(TUTORIAL_INSTRUCTION) : nullptr;
  if (!label) return;
  label->SetActive(!key.empty());
  // Woken by the line above, so it has found its text.
  if (auto* caption = label->GetComponent<CDynamicText>(); caption && !key.empty()) {
    caption->key = key;
    caption->UpdateText();
  }
}

}  // namespace

// Takes the picture within one frame: the pile for the perfect time is built on the hint layer,
// the hint camera is switched on, and TurnOffCameraHint undoes both at the end of the frame. Only
// hintImage stays up, until ShowHint(false) hides it.
void PopupIngame::ShowHint(bool value) {
  hintShown = value;
  if (value && levelAsset) {
    // Filled first: balls made for the pile take the hint layer too.
    if (ballContainer) ballContainer->SetEnlapseTime(levelAsset->Data().minPerfetTime);
    SetContainerLayer(ballContainer.Get(), Brimble::LAYER_HINT);
    // Waits for the end of the frame before it does anything, so the camera switched on further
    // down still gets this frame to render.
    StartSequence(TurnOffCameraHint());
    ShowHideUI(false, true);
    // From here HintClickedHandler ignores clicks on this level, so a hint already shown is not
    // paid for again.
    curHintLevelID = levelAsset->uid;
  } else if (!value) {
    SetContainerLayer(ballContainer.Get(), Brimble::LAYER_LIQUID);
  }
  SetCameraActive(Brimble::CAMERA_HINT, value);
  if (hintImage) hintImage->gameObject()->SetActive(value);
}

engine::Sequence PopupIngame::TurnOffCameraHint() {
  co_await engine::EndOfFrame();
  SetCameraActive(Brimble::CAMERA_HINT, false);
  SetContainerLayer(ballContainer.Get(), Brimble::LAYER_LIQUID);
  // A time of zero empties the pile, so the player's own pour starts with no balls from the
  // picture.
  if (ballContainer) ballContainer->SetEnlapseTime(0);
}

void PopupIngame::HintClickedHandler() {
  AnalyticsManager::Instance().OnIngameAction(LevelIdText(), "hint");
  if (levelAsset && curHintLevelID == levelAsset->uid) return;
  float now = engine::Time::realtimeSinceStartup();
  if (now - lastHint > HINT_GUARD_SECONDS) {
    lastHint = now;
    UserData& user = UserData::Instance();
    bool videoReady = AdsManager::Instance().isRewardVideoAvaiable();
    if (user.totalHint > 0) {
      ShowHint(true);
      user.totalHint -= 1;
      user.Save();
    } else if (videoReady) {
      // The screen may be gone when the reward comes.
      engine::Ref<PopupIngame> self(this);
      AdsManager::Instance().ShowRewardVideo(
          "ingame", "hint",
          [self] {
            if (PopupIngame* session = self.Get()) session->HandleVideoRewarded();
          },
          nullptr, nullptr);
    } else if (Brimble* controller = Brimble::instance; controller && controller->popupNoInternet) {
      controller->popupNoInternet->SetContent("NO_ADS_NOW", "", nullptr, "OK", nullptr, "");
      controller->popupNoInternet->Show(true);
    }
  }
  UpdateHintButton();
}

// With a stock of 3 the button reads "x3"; at 0 the count gives way to the ad icon.
void PopupIngame::UpdateHintButton() {
  int stock = UserData::Instance().totalHint;
  if (hintAdsIcon) hintAdsIcon->gameObject()->SetActive(stock <= 0);
  if (hintNumItem) {
    hintNumItem->gameObject()->SetActive(stock > 0);
    if (stock > 0) hintNumItem->SetText("x" + std::to_string(stock));
  }
}

void PopupIngame::ShowHideUI(bool showHint, bool showBack) {
  if (hintButton) hintButton->SetInteractable(showHint);
  if (hintStars) hintStars->gameObject()->SetActive(showHint);
  if (hintHint) hintHint->gameObject()->SetActive(false);
  if (backButton) {
    backButton->SetInteractable(showBack);
    if (auto* group = backButton->gameObject()->GetComponent<engine::CanvasGroup>())
      group->SetAlpha(showBack ? 1 : 0.25f);
  }
}

void PopupIngame::InputReadyHandler() {
  if (TutorialCompleted()) return;
  running_tutorial = true;
  ShowHint(true);
  if (animator_tutorial) {
    animator_tutorial->gameObject()->SetActive(true);
    MyUtils::PlayAnim(animator_tutorial.Get(), "Tutorial Start");
    ShowTutorialInstruction(animator_tutorial.Get(), TUTORIAL_PRESS_KEY);
  }
}

void PopupIngame::InputStartedHandler() {
  input_started = true;
  if (running_tutorial && levelAsset) StartSequence(ForceCompleteTutorialAtPerfectPile(startTimeBall));
}

// Due after the perfect hold, judged as the pump judges it, so the hand lifts
// in the frame the pile stops; an earlier release does not withdraw it.
engine::Sequence PopupIngame::ForceCompleteTutorialAtPerfectPile(float pressedAt) {
  const LevelData level = levelAsset->Data();
  co_await engine::Until([this, &level, pressedAt] {
    return PourRules::ReachesPerfectPile(level, GetBallDuration(engine::Time::realtimeSinceStartup(), pressedAt));
  });
  ForceCompleteTutorial();
}

void PopupIngame::InputCompletedHandler() {
  if (!input_started) return;
  input_started = false;
  if (running_tutorial) {
    running_tutorial = false;
    MyUtils::PlayAnim(animator_tutorial.Get(), "Tutorial End");
    ShowTutorialInstruction(animator_tutorial.Get(), "");
  }
}

void PopupIngame::ForceCompleteTutorial() {
  MyUtils::PlayAnim(animator_tutorial.Get(), "Tutorial Release");
  // After an early release the instruction is gone for good.
  if (running_tutorial) ShowTutorialInstruction(animator_tutorial.Get(), TUTORIAL_LET_GO_KEY);
}
