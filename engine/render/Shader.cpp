/*
 * Holds the GLSL fragment bodies of the built-in shaders and a process-wide list that finds a
 * shader by name. The list is created, with the five built-ins already in it, by the first call
 * that reaches it; Register then appends to it or overwrites the entry of the same name. Each
 * addition raises a revision number, which the GL program cache compares with its own to tell when
 * its programs are stale. Nothing here compiles GLSL, so a broken body shows up only when a
 * program is built from it.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

constexpr const char* DEFAULT_FRAGMENT = R"(
void main() {
  o_Color = MainTex(v_TexCoord) * v_Color * _Color;
}
)";

constexpr const char* LIQUID_MASK_FRAGMENT = R"(
uniform sampler2D _Mask;
void main() {
  vec4 color = MainTex(v_TexCoord) * v_Color * _Color;
  color.a *= texture(_Mask, v_TexCoord).a;
  o_Color = color;
}
)";

// A band of zero height is a hard edge.
constexpr const char* SOFT_VERTICAL_MASK_FRAGMENT = R"(
uniform float _yMin;
uniform float _yMax;
uniform float _yRangeTop;
uniform float _yRangeBottom;
float Band(float inside, float range) {
  return range > 0.0 ? clamp(inside / range, 0.0, 1.0) : step(0.0, inside);
}
void main() {
  vec4 color = MainTex(v_TexCoord) * v_Color * _Color;
  float fromTop = 1.0 - gl_FragCoord.y / u_TargetHeight;
  color.a *= Band(fromTop - (_yMin - _yRangeTop), _yRangeTop);
  color.a *= Band(_yMax + _yRangeBottom - fromTop, _yRangeBottom);
  o_Color = color;
}
)";

// The outline is drawn on the sprite's own edge pixels, so it is never cut
// off by the quad of a tightly cropped sprite.
constexpr const char* OUTLINE_FRAGMENT = R"(
uniform float _Outline;
uniform vec4 _OutlineColor;
void main() {
  vec4 color = MainTex(v_TexCoord) * v_Color * _Color;
  if (_Outline > 0.0 && color.a > 0.0) {
    float around = min(min(texture(_MainTex, v_TexCoord + vec2(u_TexelSize.x, 0.0)).a,
                           texture(_MainTex, v_TexCoord - vec2(u_TexelSize.x, 0.0)).a),
                       min(texture(_MainTex, v_TexCoord + vec2(0.0, u_TexelSize.y)).a,
                           texture(_MainTex, v_TexCoord - vec2(0.0, u_TexelSize.y)).a));
    if (around < 0.5) color = vec4(_OutlineColor.rgb, _OutlineColor.a * color.a);
  }
  o_Color = color;
}
)";

struct Library {
  // Each source sits in its own heap block, so pointers handed out by Find stay valid when the
  // vector grows. Replacing a shader changes the object behind them.
  std::vector<std::unique_ptr<ShaderSource>> shaders;
  int revision = 0;

  Library() {
    Add({std::string(SHADER_SPRITE_DEFAULT), DEFAULT_FRAGMENT, {}, {}, {}});
    Add({std::string(SHADER_UI_DEFAULT), DEFAULT_FRAGMENT, {}, {}, {}});
    Add({std::string(SHADER_SPRITE_OUTLINE),
         OUTLINE_FRAGMENT,
         {{"_Outline", 0.0f}},
         {{"_OutlineColor", Color::White()}},
         {}});
    Add({std::string(SHADER_LIQUID_MASK), LIQUID_MASK_FRAGMENT, {}, {}, {"_Mask"}});
    // With these defaults both bands have zero height and the whole target shows. With _yMin 0.2
    // and _yRangeTop 0.1, a pixel 0.15 down from the top keeps (0.15 - 0.1) / 0.1 = 0.5 of its
    // alpha.
    Add({std::string(SHADER_UI_SOFT_VERTICAL_MASK),
         SOFT_VERTICAL_MASK_FRAGMENT,
         {{"_yMin", 0.0f}, {"_yMax", 1.0f}, {"_yRangeTop", 0.0f}, {"_yRangeBottom", 0.0f}},
         {},
         {}});
  }

  void Add(ShaderSource source) {
    auto it = std::find_if(shaders.begin(), shaders.end(), [&](const auto& s) { return s->name == source.name; });
    if (it != shaders.end()) {
      **it = std::move(source);
    } else {
      shaders.push_back(std::make_unique<ShaderSource>(std::move(source)));
    }
    ++revision;
  }
};

Library& Shaders() {
  static Library library;
  return library;
}

}  // namespace

bool Shader::Exists(std::string_view name) { return Find(name) != nullptr; }

const ShaderSource* Shader::Find(std::string_view name) {
  for (const auto& shader : Shaders().shaders) {
    if (shader->name == name) return shader.get();
  }
  return nullptr;
}

void Shader::Register(ShaderSource source) { Shaders().Add(std::move(source)); }

int Shader::revision() { return Shaders().revision; }

}  // namespace engine
