/*
 * Runs one reusable notice dialog, reached through a static pointer that the first live instance
 * claims in Awake. A caller fills it with SetContent, which stores the texts and the two actions
 * and lays out the buttons, and then calls Show(true). Either button or the back key starts the
 * hide sequence and then runs its own stored action through RunOnce. The hiding flag and the
 * sequence handle let Show and IsShown tell an open dialog from one still playing its closing
 * animation.
 */
#include "game/shell/PopupNotice.h"

#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/helpers/AnimatorHelpers.h"

PopupNotice* PopupNotice::instance = nullptr;

namespace {

constexpr const char* DEFAULT_OK_CAPTION = "OK";
constexpr const char* DEFAULT_SKIP_CAPTION = "SKIP";
constexpr const char* CAPTION_LABEL = "Label";

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::instance) sound->PlayButtonSound();
}

// An empty address logs a warning and opens nothing.
void OpenPage(const std::string& url, const char* which) {
  if (url.empty()) {
    engine::LogWarning(std::string("PopupNotice: no address for the ") + which + " page");
    return;
  }
  engine::Application::OpenURL(url);
}

}  // namespace

void PopupNotice::Configure(const engine::Properties& properties) {
  titlePath = properties.String("title", titlePath);
  contentPath = properties.String("content", contentPath);
  okButtonPath = properties.String("okButton", okButtonPath);
  skipButtonPath = properties.String("skipButton", skipButtonPath);
  termsUrl = properties.String("termsUrl", termsUrl);
  policyUrl = properties.String("policyUrl", policyUrl);
}

void PopupNotice::Awake() {
  // A duplicate leaves before it looks up children or adds listeners, so the first dialog's state
  // stays untouched.
  if (instance && instance != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  title = engine::RequireChild<engine::Text>(*this, titlePath);
  content = engine::RequireChild<engine::Text>(*this, contentPath);
  okButton = engine::RequireChild<engine::Button>(*this, okButtonPath);
  skipButton = engine::RequireChild<engine::Button>(*this, skipButtonPath);
  if (okButton) {
    okButton->onClick.AddListener([this] { OKClickedHandler(); });
    // The template position has to be read before SetContent first runs, because SetContent moves
    // this button and the home position could not be recovered afterwards.
    if (auto* ok = okButton->GetComponent<engine::RectTransform>()) okHomeX = ok->anchoredPosition().x;
  }
  if (skipButton) skipButton->onClick.AddListener([this] { SkipClickHandler(); });
}

void PopupNotice::OnDestroy() {
  // A duplicate destroyed by Awake also gets here, and the comparison keeps it from clearing the
  // pointer to the dialog in use.
  if (instance == this) instance = nullptr;
}

// Looks the caption up as a language key, the built-in "OK" and "SKIP" included. A missing button
// or label is skipped.
void PopupNotice::SetCaption(engine::Button* button, const std::string& caption) {
  if (!button) return;
  if (auto* label = button->gameObject()->Find<engine::Text>(CAPTION_LABEL)) {
    label->SetText(CLangManager::Instance().GetText(caption));
  }
}

// Replaces both actions, so one left over from an earlier notice that was closed the other way
// cannot run later. The text table is asked for a title only when there is a key, and the title
// object is switched off otherwise.
void PopupNotice::SetContent(const std::string& contentTxt, const std::string& titleTxt, Action callback,
                             const std::string& okCaption, Action skipCallback, const std::string& skipCaption) {
  CLangManager& texts = CLangManager::Instance();
  if (title) {
    title->SetText(titleTxt.empty() ? std::string() : texts.GetText(titleTxt));
    title->gameObject()->SetActive(!titleTxt.empty());
  }
  if (content) content->SetText(texts.GetText(contentTxt));
  callbackHandler = std::move(callback);
  SetCaption(okButton.Get(), okCaption.empty() ? DEFAULT_OK_CAPTION : okCaption);
  // Taken before the move on the next line, which leaves skipCallback in an unspecified state. The
  // layout and the button's visibility below both depend on it.
  const bool withSkip = static_cast<bool>(skipCallback);
  skipCallbackHandler = std::move(skipCallback);
  // A lone OK button sits in the middle.
  if (auto* ok = okButton ? okButton->GetComponent<engine::RectTransform>() : nullptr) {
    ok->SetAnchoredPosition({withSkip ? okHomeX : 0, ok->anchoredPosition().y});
  }
  if (skipButton) {
    skipButton->gameObject()->SetActive(withSkip);
    SetCaption(skipButton.Get(), skipCaption.empty() ? DEFAULT_SKIP_CAPTION : skipCaption);
  }
}

void PopupNotice::Show(bool value) {
  if (value) {
    // Showing again during the closing animation must stop that sequence, or it would deactivate
    // the freshly opened dialog when its wait ends. The stopped sequence can't reset the flag any
    // more, so that happens here.
    StopSequence(hide);
    hiding = false;
    gameObject()->SetActive(true);
    // Over every screen, and the one the back key reaches.
    gameObject()->SetAsLastSibling();
    MyUtils::PlayAnim(ScreenAnimator(), "Show");
  } else if (gameObject()->activeInHierarchy() && !hiding) {
    // Set together with the start of the sequence, so a second Show(false) during the animation
    // doesn't start another one.
    hiding = true;
    hide = StartSequence(IEHide());
  }
}

engine::Sequence PopupNotice::IEHide() {
  engine::Animator* animator = ScreenAnimator();
  MyUtils::PlayAnim(animator, "Hide");
  // The object stays active for the length of the "Hide" clip and is deactivated only afterwards,
  // so the animation can be seen.
  co_await engine::Wait(MyUtils::GetAnimationDurationByName(animator, "Hide"));
  hiding = false;
  gameObject()->SetActive(false);
}

bool PopupNotice::IsShown() const { return gameObject()->activeInHierarchy() && !hiding; }

// Empties the stored action before calling it. The callback may therefore call SetContent and
// install new actions without having them wiped on return, and a second click finds nothing to
// run.
void PopupNotice::RunOnce(Action& action) {
  Action once = std::move(action);
  action = nullptr;
  if (once) once();
}

void PopupNotice::OKClickedHandler() {
  // Hiding comes before the action, so an action that shows the next notice has the last word: its
  // Show(true) cancels the hide begun here.
  Show(false);
  RunOnce(callbackHandler);
  PlayButtonSound();
}

void PopupNotice::SkipClickHandler() {
  Show(false);
  RunOnce(skipCallbackHandler);
  PlayButtonSound();
}

// Back counts as the second button even when that button is hidden. With a lone OK button the skip
// action is empty, so the dialog closes without running the OK action.
void PopupNotice::BackHandler() { SkipClickHandler(); }

void PopupNotice::TermClickHandler() { OpenPage(termsUrl, "terms-of-use"); }

void PopupNotice::PolicyClickHandler() { OpenPage(policyUrl, "privacy-policy"); }
