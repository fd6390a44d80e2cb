#pragma once
// The one notice dialog every message of the game goes through: a title, a
// text, an OK button and an optional second button. Setting content does not
// show it. Each action runs at most once per SetContent; either button, and
// the back key, hide the dialog. A second dialog removes itself.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PopupNotice : public PopupBase {
  ENGINE_COMPONENT(PopupNotice)

 public:
  using Action = std::function<void()>;

  static PopupNotice* instance;

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void OnDestroy() override;

  // Texts are language keys; an empty title shows no title, an empty OK
  // caption "OK". The second button shows only with a skip action, captioned
  // skipCaption or "SKIP".
  void SetContent(const std::string& contentTxt, const std::string& titleTxt, Action callback,
                  const std::string& okCaption, Action skipCallback = nullptr, const std::string& skipCaption = {});
  void Show(bool value) override;
  void BackHandler() override;

  void OKClickedHandler();
  void SkipClickHandler();
  void TermClickHandler();
  void PolicyClickHandler();

  // Shown and not on its way out.
  bool IsShown() const;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> content;
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Button> skipButton;
  Action callbackHandler;
  Action skipCallbackHandler;

 private:
  engine::Sequence IEHide();
  static void SetCaption(engine::Button* button, const std::string& caption);
  static void RunOnce(Action& action);

  std::string titlePath = "Panel/Title";
  std::string contentPath = "Panel/Content";
  std::string okButtonPath = "Panel/OK";
  std::string skipButtonPath = "Panel/Skip";
  std::string termsUrl;
  std::string policyUrl;
  float okHomeX = 0;  // where the template puts OK beside the second button
  bool hiding = false;
  engine::SequenceHandle hide;
};
