/*
 * Turns SDL mouse, finger and key events into input_events calls, with positions in pixels from
 * the lower-left corner. Injected touches and keys are built as SDL events and pass through
 * TranslateInputEvent like real ones, so both share the same conversions and key table. Mouse
 * positions depend on the scale last given to SetPixelsPerPoint and on the Screen height, finger
 * positions on the Screen size, so these have to be current before an event is translated.
 */
#include "engine/platform/SdlEvents.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputEvents.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// The touch device of injected fingers, apart from every real one.
constexpr SDL_TouchID INJECTED_TOUCH_DEVICE = 0x494E4A454354;

struct KeyMapping {
  SDL_Keycode sdl;
  KeyCode key;
};

// Two SDL keys share KeyCode::Escape. Translation accepts either, while InjectKey stops at the
// first match, so the order here makes an injected Escape an SDLK_ESCAPE.
constexpr std::array<KeyMapping, 10> KEYS{{
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},  // the back key of phones
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
}};

float& PixelsPerPoint() {
  static float scale = 1.0f;
  return scale;
}

// SDL counts y from the top, Screen from the bottom. At 2 pixels per point on a screen 1080 high,
// the point (100, 40) becomes (200, 1000).
Vec2 MouseToScreen(int x, int y) {
  float scale = PixelsPerPoint();
  return {static_cast<float>(x) * scale, static_cast<float>(Screen::height()) - static_cast<float>(y) * scale};
}

// Finger coordinates are 0 to 1 across the window, from the top-left. A float
// fraction carries only about 1/20000 of a pixel of noise, so snapping to
// 1/256 pixel brings an injected position back exactly as it was given.
float SnapToSubpixel(double pixels) { return static_cast<float>(std::round(pixels * 256.0) / 256.0); }

// Flips y like the mouse conversion, but needs no point scale since fractions cover the whole
// window: y 0.25 on a screen 800 high gives 600.
Vec2 FingerToScreen(float x, float y) {
  return {SnapToSubpixel(double{x} * Screen::width()), SnapToSubpixel((1.0 - y) * Screen::height())};
}

// The device is part of the key, so an injected finger 0 and a real finger 0 stay two different
// pointers.
input_events::PointerKey FingerKey(const SDL_TouchFingerEvent& finger) {
  return {static_cast<std::int64_t>(finger.touchId), static_cast<std::int64_t>(finger.fingerId)};
}

// SDL numbers the middle button before the right one; here right is 1 and middle 2. Other buttons
// give -1, which the caller passes on unchanged.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// The inverse of FingerToScreen: y 600 on a screen 800 high is stored as 0.25. It divides by the
// Screen size, which must not be zero.
SDL_Event InjectedFinger(Uint32 type, Vec2 position, int finger) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.timestamp = SDL_GetTicks();
  event.tfinger.touchId = INJECTED_TOUCH_DEVICE;
  event.tfinger.fingerId = finger;
  event.tfinger.x = static_cast<float>(double{position.x} / Screen::width());
  event.tfinger.y = static_cast<float>(1.0 - double{position.y} / Screen::height());
  event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  return event;
}

}  // namespace

bool TranslateInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // SDL also reports fingers as a mouse; the finger events below cover them.
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input_events::MouseMove(MouseToScreen(event.motion.x, event.motion.y));
      // Also true for the skipped touch-made mouse events: they count as handled, so the caller
      // does not look at them again.
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) {
        input_events::MouseButton(MouseButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                  MouseToScreen(event.button.x, event.button.y));
      }
      return true;
    case SDL_FINGERDOWN:
      input_events::FingerDown(FingerKey(event.tfinger), FingerToScreen(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      input_events::FingerMove(FingerKey(event.tfinger), FingerToScreen(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERUP:
      input_events::FingerUp(FingerKey(event.tfinger), FingerToScreen(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends repeated downs; dropping them leaves one down per press.
      if (event.key.repeat) return true;
      for (const KeyMapping& mapping : KEYS) {
        if (mapping.sdl == event.key.keysym.sym) input_events::Key(mapping.key, event.type == SDL_KEYDOWN);
      }
      // Keys missing from the table are consumed too, without reaching Input.
      return true;
    default: return false;
  }
}

// Zero or a negative scale would collapse or mirror mouse positions, so it becomes 1.
void SetPixelsPerPoint(float pixelsPerPoint) { PixelsPerPoint() = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f; }

void Input::InjectTouchDown(Vec2 position, int finger) {
  TranslateInputEvent(InjectedFinger(SDL_FINGERDOWN, position, finger));
}

void Input::InjectTouchMove(Vec2 position, int finger) {
  TranslateInputEvent(InjectedFinger(SDL_FINGERMOTION, position, finger));
}

void Input::InjectTouchUp(int finger) {
  Vec2 position;
  // The caller gives no position for the release, so it comes from the finger's tracked state;
  // without a tracked finger no event is sent.
  if (!input_events::FingerPosition({INJECTED_TOUCH_DEVICE, finger}, position)) {
    LogWarning("Input: injected touch up of finger " + std::to_string(finger) + " that is not down, ignored");
    return;
  }
  TranslateInputEvent(InjectedFinger(SDL_FINGERUP, position, finger));
}

// A key without a table entry sends nothing.
void Input::InjectKey(KeyCode key, bool down) {
  for (const KeyMapping& mapping : KEYS) {
    if (mapping.key != key) continue;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.timestamp = SDL_GetTicks();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = mapping.sdl;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(mapping.sdl);
    TranslateInputEvent(event);
    return;
  }
}

}  // namespace engine
