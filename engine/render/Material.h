#pragma once
// A material is a named shader plus float, colour and texture properties
// ("_Mask", "_yMin", "_OutlineColor" ...). Copies share textures and nothing
// else. MaterialProperties alone are also the per-renderer values a sprite
// renderer lays over its material.
//
// Header-only on purpose: the UI layer holds materials but does not link the
// renderer.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Math.h"
#include "engine/render/Shader.h"
#include "engine/sprite/Texture.h"

namespace engine {

class MaterialProperties {
 public:
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  void SetColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
  // A null texture clears the slot.
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (texture) {
      textures_[std::string(name)] = std::move(texture);
    } else if (auto it = textures_.find(name); it != textures_.end()) {
      textures_.erase(it);
    }
  }

  bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
  bool HasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }

  float GetFloat(std::string_view name, float fallback = 0) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
  }
  Color GetColor(std::string_view name, Color fallback = Color::White()) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
  }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
  }

  bool empty() const { return floats_.empty() && colors_.empty() && textures_.empty(); }
  void Clear() { floats_.clear(), colors_.clear(), textures_.clear(); }

  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

class Material : public MaterialProperties {
 public:
  explicit Material(std::string shader = std::string(SHADER_SPRITE_DEFAULT), std::string name = {})
      : shader_(std::move(shader)), name_(std::move(name)) {}

  // The shader by name; the renderer draws an unknown one with the default shader.
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string shader_;
  std::string name_;
};

}  // namespace engine
