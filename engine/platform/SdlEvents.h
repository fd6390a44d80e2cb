#pragma once
// The one way device input reaches Input: SDL events, real or injected.
union SDL_Event;

namespace engine {

// Passes an input event (mouse, finger, key) on to Input and returns true;
// false for every other event, which the caller handles.
bool TranslateInputEvent(const SDL_Event& event);

// Mouse coordinates come in window points; on high-density screens a point
// is several pixels. Set by the window.
void SetPixelsPerPoint(float pixelsPerPoint);

}  // namespace engine
