/*
 * Checks how presses, moves and keys become per-frame input state, both when injected directly and
 * when translated from SDL events. State changes as events arrive, and NewFrame ages it: one-frame
 * transitions end, and finished touches disappear. The left mouse button and the first finger feed
 * both the touch list and mouse button 0, so many tests check the two views together. Positions
 * are in pixels from the bottom left, while SDL measures from the top left.
 */
#include "engine/platform/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

class InputTest : public ::testing::Test {
 protected:
  // The expected positions depend on this 720 by 1280 screen and on one pixel per point. The scale
  // is set each time because one test changes it to 2.
  void SetUp() override {
    engine::Screen::SetSize(720, 1280);
    engine::SetPixelsPerPoint(1.0f);
    Input::Reset();
    Input::NewFrame();
  }
  void TearDown() override { Input::Reset(); }

  // SDL_Event is a union, so motion and button events must fill different members. The last
  // parameter tells a real mouse from the copies SDL makes of fingers.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
      event.motion.which = which;
    } else {
      event.button.x = x;
      event.button.y = y;
      event.button.button = button;
      event.button.which = which;
    }
    return event;
  }

  // SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels.
  static SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
};

TEST_F(InputTest, DownThenUpGivesBeganThenEndedThenNoTouch) {
  Input::InjectTouchDown({360, 640});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{360, 640}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  // Injected positions are already in screen pixels from the bottom left. The delta is 400 - 360 =
  // 40 across and 700 - 640 = 60 up.
  Input::InjectTouchMove({400, 700});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{40, 60}));
  EXPECT_EQ(Input::mousePosition(), (Vec2{400, 700}));

  Input::NewFrame();
  // The release carries no position, so the ended touch keeps the last one it had.
  Input::InjectTouchUp();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{400, 700}));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // In the release frame the touch is still listed, yet the button no longer counts as held.
  EXPECT_FALSE(Input::GetMouseButton(0));

  Input::NewFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// A touch has one phase per frame, so a press and release in the same frame are spread over two:
// Began now, Ended in the next. The mouse button needs no such delay and reports both edges at
// once.
TEST_F(InputTest, PressWithinOneFrameIsNotLost) {
  Input::InjectTouchDown({100, 100});
  Input::InjectTouchUp();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::NewFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseIsATouchWithBottomLeftOrigin) {
  engine::TranslateInputEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  ASSERT_EQ(Input::touchCount(), 1);
  // The y axis is flipped: 1280 - 20 = 1260.
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 1260}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::NewFrame();
  engine::TranslateInputEvent(Mouse(SDL_MOUSEMOTION, 30, 20));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::mousePosition(), (Vec2{30, 1260}));
  Input::NewFrame();
  engine::TranslateInputEvent(Mouse(SDL_MOUSEBUTTONUP, 30, 20));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  // The right button is a button, not a touch.
  Input::NewFrame();
  engine::TranslateInputEvent(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::touchCount(), 0);

  // High-density screens: points become pixels.
  engine::SetPixelsPerPoint(2.0f);
  engine::TranslateInputEvent(Mouse(SDL_MOUSEMOTION, 100, 40));
  // Scaling comes before the flip: x is 100 * 2 = 200 and y is 1280 - 40 * 2 = 1200.
  EXPECT_EQ(Input::mousePosition(), (Vec2{200, 1200}));
}

TEST_F(InputTest, FingersGetSmallIdsAndOnlyTheFirstIsTheMouse) {
  const SDL_TouchID device = 7;
  // SDL's id 9001 becomes finger 0. Its position is 0.25 * 720 = 180 across and 1280 - 0.25 * 1280
  // = 960 up.
  engine::TranslateInputEvent(Finger(SDL_FINGERDOWN, device, 9001, 0.25f, 0.25f));
  // SDL's own mouse copy of the finger must not make a second touch.
  engine::TranslateInputEvent(Mouse(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  engine::TranslateInputEvent(Finger(SDL_FINGERDOWN, device, 42, 0.75f, 0.5f));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{180, 960}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{540, 640}));
  EXPECT_EQ(Input::mousePosition(), (Vec2{180, 960}));

  Input::NewFrame();
  // The finger is matched by SDL's id, so this lifts finger 0 and releases the mouse button with
  // it.
  engine::TranslateInputEvent(Finger(SDL_FINGERUP, device, 9001, 0.25f, 0.25f));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the second finger does not become the mouse";
  // A new finger takes the lowest free id.
  engine::TranslateInputEvent(Finger(SDL_FINGERDOWN, device, 5, 0.5f, 0.5f));
  // GetTouch takes an index, not a finger id. The remaining finger, id 1, is now at index 0, and
  // the newcomer sits at index 1 with the freed id 0.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputTest, KeysHaveTransitionsAndIgnoreRepeats) {
  Input::InjectKey(KeyCode::Escape, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  Input::NewFrame();
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  // A held key makes the system send further key-down events with this set. They must not count as
  // new presses, though the key stays held.
  repeat.key.repeat = 1;
  repeat.key.keysym.sym = SDLK_ESCAPE;
  engine::TranslateInputEvent(repeat);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::InjectKey(KeyCode::Escape, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

  // The phone's back key is Escape too.
  SDL_Event back{};
  back.type = SDL_KEYUP;
  back.key.keysym.sym = SDLK_AC_BACK;
  // Escape is pressed by injection and released by the back key, so this passes only if both drive
  // the same key.
  Input::InjectKey(KeyCode::Escape, true);
  Input::NewFrame();
  engine::TranslateInputEvent(back);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, OtherEventsAreNotInput) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The return value tells the caller whether the event was input, so a quit event is left for
  // other handling.
  EXPECT_FALSE(engine::TranslateInputEvent(quit));
}

}  // namespace
