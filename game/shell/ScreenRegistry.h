#pragma once
// Which template each screen id is built from and what the module that owns
// the screen adds when the controller creates, shows or starts it. Every
// module registers its own screens when it registers its components, so the
// controller, which knows screens only as PopupBase, names none of them.
#include <functional>
#include <string>

class Brimble;
class PopupBase;

struct ScreenEntry {
  std::string templateName;  // under the controller's screen folder
  // Out-of-game screens play the out-of-game music.
  bool outOfGame = false;
  std::function<void(Brimble&, PopupBase&)> created;  // hand the scene's objects over
  std::function<void(Brimble&, PopupBase&)> shown;    // what showing it does beside showing it
  std::function<void(PopupBase&)> start;              // begin what Init or ShowPopupPVP starts
};

namespace ScreenRegistry {

// A later registration of an id replaces the earlier one.
void Register(int popupType, ScreenEntry entry);
// nullptr when no module registered the id.
const ScreenEntry* Find(int popupType);
// Forgets every registration (a fresh process has none).
void Clear();

}  // namespace ScreenRegistry
