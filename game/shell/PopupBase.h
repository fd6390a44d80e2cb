#pragma once
// Base of every screen. Showing activates the screen; hiding a visible screen
// plays its "Fade Out" state and then destroys it, so every later showing
// starts from a fresh copy of its template. Showing a screen that is still
// fading out keeps it: the fade is called off.
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

class PopupBase : public engine::Behaviour {
 public:
  virtual void Show(bool value);
  // The back key while this is the last active screen.
  virtual void BackHandler() {}

 protected:
  engine::Animator* ScreenAnimator() const;

 private:
  engine::Sequence IEFadeOut();

  engine::SequenceHandle fadeOut;
};
