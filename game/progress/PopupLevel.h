#pragma once
// The level screen of a category: plays the record's current level or goes
// back to the main menu.
#include <string>

#include "game/shell/PopupBase.h"

class PopupLevel : public PopupBase {
  ENGINE_COMPONENT(PopupLevel)

 public:
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void BackHandler() override;

  void PlayHandler();

 private:
  std::string playButtonPath = "Play";
  std::string backButtonPath = "Back";
};
