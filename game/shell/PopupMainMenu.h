#pragma once
// The main menu: the first screen of the gameplay scene. Its start area sends
// a new player into the first level and a returning one on to the level they
// are at (the category screens take that over once they exist).
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Button;
}

class PopupMainMenu : public PopupBase {
  ENGINE_COMPONENT(PopupMainMenu)

 public:
  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  void TapToStartHandler();

  engine::Ref<engine::Button> startButton;

 private:
  std::string startButtonPath = "TapToStart";
};
