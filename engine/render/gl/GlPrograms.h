#pragma once
// GL programs built from the shader library, one per shader name, compiled on
// first use. A shader that does not compile or link is logged once and drawn
// with the default shader's program.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/gl/GlFunctions.h"

namespace engine::gl {

// Attribute slots shared by every program.
enum Attribute : GLuint { ATTRIBUTE_POSITION = 0, ATTRIBUTE_TEXCOORD = 1, ATTRIBUTE_COLOR = 2 };

struct Program {
  const ShaderSource* source = nullptr;  // the shader whose properties it takes
  GLuint id = 0;
  GLint view = -1, mainTex = -1, color = -1, texelSize = -1, targetHeight = -1, mainPremultiplied = -1;
  std::vector<GLint> floats;    // parallel to source->floats
  std::vector<GLint> colors;    // parallel to source->colors
  std::vector<GLint> textures;  // parallel to source->textures
};

class Programs {
 public:
  Programs(const Functions& gl, bool es) : gl_(gl), es_(es) {}
  ~Programs();
  Programs(const Programs&) = delete;
  Programs& operator=(const Programs&) = delete;

  // The program for a shader name; unknown or broken shaders give the default's.
  const Program& Get(std::string_view shaderName);

 private:
  std::unique_ptr<Program> Build(const ShaderSource& source);
  GLuint Compile(GLenum stage, const std::string& text, const std::string& shaderName);
  void Release();

  const Functions& gl_;
  bool es_;
  int revision_ = -1;
  std::map<std::string, std::unique_ptr<Program>, std::less<>> built_;
  std::map<std::string, const Program*, std::less<>> byName_;
};

}  // namespace engine::gl
