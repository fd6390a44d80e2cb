/*
 * Turns shader sources into linked GL programs and caches them by name for the device's draw
 * calls. Get is the way in: it drops the whole cache when the shader library's revision has moved,
 * then finds or builds the program. A shader that is unknown or fails to build is drawn with the
 * default one. built_ owns the programs, while byName_ also maps failed names to the default
 * program.
 */
#include "engine/render/gl/GlPrograms.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace engine::gl {
namespace {

constexpr const char* VERTEX_SHADER = R"(
in vec2 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;
uniform vec4 u_View;
out vec2 v_TexCoord;
out vec4 v_Color;
void main() {
  v_TexCoord = a_TexCoord;
  v_Color = a_Color;
  gl_Position = vec4(a_Position * u_View.xy + u_View.zw, 0.0, 1.0);
}
)";

constexpr const char* FRAGMENT_PRELUDE = R"(
in vec2 v_TexCoord;
in vec4 v_Color;
out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec2 u_TexelSize;
uniform float u_TargetHeight;
// Cameras leave premultiplied colour in their textures (blending into a
// transparent target); undo it so every shader works in straight alpha.
uniform float u_MainPremultiplied;
vec4 MainTex(vec2 uv) {
  vec4 c = texture(_MainTex, uv);
  if (u_MainPremultiplied > 0.5 && c.a > 0.0) c.rgb /= c.a;
  return c;
}
)";

}  // namespace

Programs::~Programs() { Release(); }

void Programs::Release() {
  // Walks built_ alone, since byName_ may list one program under several names and it must be
  // deleted once.
  for (auto& [name, program] : built_) {
    if (program->id) gl_.DeleteProgram(program->id);
  }
  built_.clear();
  byName_.clear();
}

// The returned reference holds until a later Get sees a new revision and releases everything.
const Program& Programs::Get(std::string_view shaderName) {
  if (revision_ != Shader::revision()) {
    Release();
    revision_ = Shader::revision();
  }
  if (auto it = byName_.find(shaderName); it != byName_.end()) return *it->second;

  const ShaderSource* source = Shader::Find(shaderName);
  std::unique_ptr<Program> program = source ? Build(*source) : nullptr;
  const Program* chosen = program.get();
  if (program) {
    built_[std::string(shaderName)] = std::move(program);
  } else {
    if (!source)
      LogError("Shader: no shader named \"" + std::string(shaderName) + "\", drawing with " +
               std::string(SHADER_SPRITE_DEFAULT));
    ENGINE_ASSERT(shaderName != SHADER_SPRITE_DEFAULT, "the default shader must build");
    chosen = &Get(SHADER_SPRITE_DEFAULT);
  }
  // Failures are remembered too, so a bad shader is built and logged once per revision, not once
  // per draw.
  byName_[std::string(shaderName)] = chosen;
  return *chosen;
}

GLuint Programs::Compile(GLenum stage, const std::string& text, const std::string& shaderName) {
  GLuint shader = gl_.CreateShader(stage);
  const char* sources[] = {text.c_str()};
  gl_.ShaderSource(shader, 1, sources, nullptr);
  gl_.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char info[1024] = {};
  gl_.GetShaderInfoLog(shader, sizeof info, nullptr, info);
  LogError("Shader: \"" + shaderName + "\" does not compile (" + info + "), drawing with " +
           std::string(SHADER_SPRITE_DEFAULT));
  gl_.DeleteShader(shader);
  return 0;
}

std::unique_ptr<Program> Programs::Build(const ShaderSource& source) {
  // The version line must come first in the text, and ES fragment shaders have no default float
  // precision, so both go in front of the shared code.
  std::string header = es_ ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  GLuint vertex = Compile(GL_VERTEX_SHADER, header + VERTEX_SHADER, source.name);
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, header + FRAGMENT_PRELUDE + source.fragment, source.name);
  if (!vertex || !fragment) {
    if (vertex) gl_.DeleteShader(vertex);
    if (fragment) gl_.DeleteShader(fragment);
    return nullptr;
  }
  GLuint id = gl_.CreateProgram();
  gl_.AttachShader(id, vertex);
  gl_.AttachShader(id, fragment);
  // Locations take effect at link time, so they are set before it. Every program then fits the one
  // vertex layout made in GlDevice::Init.
  gl_.BindAttribLocation(id, ATTRIBUTE_POSITION, "a_Position");
  gl_.BindAttribLocation(id, ATTRIBUTE_TEXCOORD, "a_TexCoord");
  gl_.BindAttribLocation(id, ATTRIBUTE_COLOR, "a_Color");
  gl_.LinkProgram(id);
  // Attached shaders are only marked for deletion here and go away with the program.
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl_.GetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    gl_.GetProgramInfoLog(id, sizeof info, nullptr, info);
    LogError("Shader: \"" + source.name + "\" does not link (" + info + "), drawing with " +
             std::string(SHADER_SPRITE_DEFAULT));
    gl_.DeleteProgram(id);
    return nullptr;
  }

  auto program = std::make_unique<Program>();
  program->source = &source;
  program->id = id;
  // A uniform that linking dropped as unused gives -1, which the glUniform calls ignore. The
  // default fragment does not read u_TargetHeight, for example.
  program->view = gl_.GetUniformLocation(id, "u_View");
  program->mainTex = gl_.GetUniformLocation(id, "_MainTex");
  program->color = gl_.GetUniformLocation(id, "_Color");
  program->texelSize = gl_.GetUniformLocation(id, "u_TexelSize");
  program->targetHeight = gl_.GetUniformLocation(id, "u_TargetHeight");
  program->mainPremultiplied = gl_.GetUniformLocation(id, "u_MainPremultiplied");
  // One location per declared property, -1 included, keeps these lists parallel to the source's,
  // which Draw walks with the same index.
  for (const auto& [name, value] : source.floats) program->floats.push_back(gl_.GetUniformLocation(id, name.c_str()));
  for (const auto& [name, value] : source.colors) program->colors.push_back(gl_.GetUniformLocation(id, name.c_str()));
  for (const auto& name : source.textures) program->textures.push_back(gl_.GetUniformLocation(id, name.c_str()));
  return program;
}

}  // namespace engine::gl
