/*
 * Adds a pointer-down listener that looks up the sound manager at each press, so a button can be
 * set up before the manager exists.
 */
#include "game/helpers/ButtonSound.h"

#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"

namespace MyUtils {

void AddSoundForButton(engine::Button* button, std::string soundPath) {
  if (!button) return;
  button->onPointerDown.AddListener([path = std::move(soundPath)] {
    SoundManager* sounds = SoundManager::instance;
    if (!sounds) return;
    sounds->PlaySoundFX(path.empty() ? sounds->soundButton : path, false, BUTTON_SOUND_VOLUME, 1, 0);
  });
}

}  // namespace MyUtils
