#pragma once
// What the services draw over the game (ads, toasts): elements of one
// screen-space canvas above every canvas of the game, made in the current
// World on first use and kept across scene loads. Elements are placed by
// anchors alone, as fractions of their parent's rect, so they fit any window.
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdk {

inline constexpr const char* OVERLAY_CANVAS_NAME = "Service Overlays";
inline constexpr int OVERLAY_SORTING_ORDER = 30000;

engine::GameObject& OverlayCanvas();

// `area` is {x, y, width, height} in fractions of the parent's rect from its
// lower-left corner.
engine::GameObject* AddOverlayElement(std::string name, engine::GameObject& parent, engine::Rect area);
// A plain coloured panel; it takes pointers, so what lies below gets none.
engine::Image* AddOverlayPanel(std::string name, engine::GameObject& parent, engine::Rect area, engine::Color color);
// Centred text that lets pointers through.
engine::Text* AddOverlayText(std::string name, engine::GameObject& parent, engine::Rect area, std::string text,
                             int fontSize);
engine::Button* AddOverlayButton(std::string name, engine::GameObject& parent, engine::Rect area, std::string caption);

}  // namespace sdk
