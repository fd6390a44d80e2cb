#pragma once
// Touches, the mouse and keys as the game reads them during a frame.
//
// The mouse's left button is also a touch, and the first finger on the screen
// is also mouse button 0, so code written for either works with both.
// Positions are in screen pixels with the origin at the bottom-left corner.
//
// NewFrame() starts a frame: touches that ended last frame are gone, the rest
// become Stationary until they move, and the Down/Up transitions are cleared.
// A touch that begins and ends within one frame is seen as Began in that
// frame and Ended in the next, so no press is lost. Main thread only.
#include <functional>

#include "engine/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // the lowest number not used by another touch when it began
  Vec2 position;
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Escape is also the back key of phones.
enum class KeyCode { Escape, Return, Space, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow, Count };

class Input {
 public:
  static void NewFrame();
  // Forgets every touch, button and key (a fresh start for tests).
  static void Reset();

  static int touchCount();
  static Touch GetTouch(int index);

  // 0 left (and the first finger), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();

  // A window over the game (a full-screen ad; on a phone its own screen)
  // takes every key while it is open, the last opened first, and the game
  // reads none. Returns the id that closes it.
  using KeyReceiver = std::function<void(KeyCode key, bool down)>;
  static int OpenKeyReceiver(KeyReceiver receiver);
  static void CloseKeyReceiver(int id);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Input made by tests and scripts. Each becomes the SDL event a real device
  // would send and takes the same way through the event translation.
  static void InjectTouchDown(Vec2 position, int finger = 0);
  static void InjectTouchMove(Vec2 position, int finger = 0);
  static void InjectTouchUp(int finger = 0);
  static void InjectKey(KeyCode key, bool down);
};

}  // namespace engine
