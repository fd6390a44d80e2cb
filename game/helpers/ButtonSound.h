#pragma once
// Press sounds for buttons.
#include <string>

namespace engine {
class Button;
}

namespace MyUtils {

// Volume of every button press sound.
inline constexpr float BUTTON_SOUND_VOLUME = 0.65f;

// On pointer down the button plays `soundPath` through the sound manager
// (soundButton when empty, as the manager names it at press time). Nothing
// without a button.
void AddSoundForButton(engine::Button* button, std::string soundPath = {});

}  // namespace MyUtils
