#pragma once
// A texture that cameras draw into. Its pixels stay on the GPU; pixels() holds
// the last frame read back with Renderer::ReadPixels (transparent until then).
#include <string>
#include <utility>

#include "engine/sprite/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, std::string name = "RenderTexture") : Texture(std::move(name), width, height) {}

  bool IsRenderTarget() const override { return true; }

  // The renderer stores a read-back frame here (rows bottom-up).
  void StoreReadBack(std::vector<std::uint8_t> rgba) { SetPixels(std::move(rgba)); }
};

}  // namespace engine
