#pragma once
// The shaders the renderer implements, by name. Content names a shader in a
// material; Shader::Exists answers without a renderer.
#include <algorithm>
#include <array>
#include <string_view>

namespace engine {

// Textured quads tinted by vertex colour; sprites, meshes, lines, particles.
inline constexpr std::string_view SHADER_SPRITE_DEFAULT = "Sprites/Default";
// The same for UI graphics (alpha from CanvasGroup, clipping by RectMask2D).
inline constexpr std::string_view SHADER_UI_DEFAULT = "UI/Default";
// Sprite with an outline traced from its alpha: "_Outline" (0 or 1), "_OutlineColor".
inline constexpr std::string_view SHADER_SPRITE_OUTLINE = "Sprites/Outline";
// A picture multiplied by the alpha of "_Mask" at the same texture coordinate;
// with no "_Mask" it draws unmasked.
inline constexpr std::string_view SHADER_LIQUID_MASK = "UI/LiquidMask";
// UI graphics faded over bands at the top and bottom: "_yMin", "_yMax",
// "_yRangeTop", "_yRangeBottom" as fractions of the screen height from its top.
inline constexpr std::string_view SHADER_UI_SOFT_VERTICAL_MASK = "UI/UISoftVerticalMask";

class Shader {
 public:
  static constexpr std::array<std::string_view, 5> NAMES{SHADER_SPRITE_DEFAULT, SHADER_UI_DEFAULT,
                                                         SHADER_SPRITE_OUTLINE, SHADER_LIQUID_MASK,
                                                         SHADER_UI_SOFT_VERTICAL_MASK};
  static bool Exists(std::string_view name) {
    return std::find(NAMES.begin(), NAMES.end(), name) != NAMES.end();
  }
};

}  // namespace engine
