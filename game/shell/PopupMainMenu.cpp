#include "game/shell/PopupMainMenu.h"

#include "engine/anim/RequireChild.h"
#include "engine/core/Properties.h"
#include "engine/ui/Button.h"
#include "game/progress/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"

void PopupMainMenu::Configure(const engine::Properties& properties) {
  startButtonPath = properties.String("startButton", startButtonPath);
}

void PopupMainMenu::Awake() {
  startButton = engine::RequireChild<engine::Button>(*this, startButtonPath);
  if (startButton) startButton->onClick.AddListener([this] { TapToStartHandler(); });
  // The controller runs its frame work once the menu is up.
  if (Brimble* controller = Brimble::instance) controller->SetEnabled(true);
}

void PopupMainMenu::TapToStartHandler() {
  AnalyticsManager::Instance().OnButtonClick("mainmenu_taptostart");
  Brimble* controller = Brimble::instance;
  if (!controller) return;
  UserData& user = UserData::Instance();
  if (user.tutorialCompleted) {
    controller->Init();
    return;
  }
  controller->AutoloadFirstLevel();
  user.firstPlaythoughCompleted = true;
  UserData::Save();
}
