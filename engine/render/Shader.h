#pragma once
// The shaders materials can name. The built-in set covers what the game draws;
// more can be registered (a fragment body in GLSL ES 3 / GLSL 330 common
// ground). A shader that fails to compile is logged and drawn with the default.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// Textured triangles tinted by vertex colour and "_Color": sprites, meshes,
// lines, particles.
inline constexpr std::string_view SHADER_SPRITE_DEFAULT = "Sprites/Default";
// The same for UI graphics.
inline constexpr std::string_view SHADER_UI_DEFAULT = "UI/Default";
// A sprite whose inner edge is painted "_OutlineColor" while "_Outline" > 0.
inline constexpr std::string_view SHADER_SPRITE_OUTLINE = "Sprites/Outline";
// A picture whose alpha is multiplied by the alpha of "_Mask" at the same
// texture coordinate; with "_Mask" cleared it draws unmasked.
inline constexpr std::string_view SHADER_LIQUID_MASK = "UI/LiquidMask";
// UI graphics faded out over a top band from "_yMin" - "_yRangeTop" to "_yMin"
// and a bottom band from "_yMax" to "_yMax" + "_yRangeBottom", all fractions
// of the target height measured from its top.
inline constexpr std::string_view SHADER_UI_SOFT_VERTICAL_MASK = "UI/UISoftVerticalMask";

struct ShaderSource {
  std::string name;
  // GLSL: a `void main()` writing `o_Color` (straight alpha), given
  // `v_TexCoord`, `v_Color`, `MainTex(uv)` (the main texture with straight
  // alpha, whether or not a camera drew it), `_MainTex`, `_Color`,
  // `u_TexelSize` (1 / main texture size) and `u_TargetHeight` (pixels), plus
  // the properties below as uniforms.
  std::string fragment;
  std::vector<std::pair<std::string, float>> floats;  // name, default
  std::vector<std::pair<std::string, Color>> colors;  // name, default
  std::vector<std::string> textures;                  // unset ones sample plain white
};

class Shader {
 public:
  static bool Exists(std::string_view name);
  // nullptr when no shader has that name.
  static const ShaderSource* Find(std::string_view name);
  // Adds a shader or replaces the one of that name.
  static void Register(ShaderSource source);
  // Moves on with every Register, so backends know to rebuild programs.
  static int revision();
};

}  // namespace engine
