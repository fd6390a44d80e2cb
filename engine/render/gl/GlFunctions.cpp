/*
 * Looks up each listed GL function by name and stores its pointer, stopping at the first that is
 * not found, with its name in missing.
 */
#include "engine/render/gl/GlFunctions.h"

namespace engine::gl {

bool Functions::Load(void* (*getProcAddress)(const char*), const char** missing) {
#define ENGINE_GL_LOAD(type, name)                           \
  name = reinterpret_cast<type>(getProcAddress("gl" #name)); \
  if (!name) {                                               \
    *missing = "gl" #name;                                   \
    return false;                                            \
  }
  ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
  return true;
}

}  // namespace engine::gl
