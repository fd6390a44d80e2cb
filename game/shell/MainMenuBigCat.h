#pragma once
// The main menu's big picture: its liquid is a camera's picture of a water
// surface, shown through the picture's mask while the animation wants it
// kept inside the outline, and unmasked and enlarged while it does not. The
// animation calls both operations through its events.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class RawImage;
class Texture;
}  // namespace engine

class MainMenuBigCat : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuBigCat)
  ENGINE_METHODS(MainMenuBigCat, SetMaskForCatWater, RemoveMaskForCatWater)

 public:
  static constexpr const char* MASK_PROPERTY = "_Mask";
  static constexpr float MASKED_SCALE = 1.0f;
  static constexpr float UNMASKED_SCALE = 1.6f;

  // Keys: catWater (path of the liquid's raw image), catMaskTexture (resource
  // path), catWaterMaterial (material resource path, copied for this picture).
  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  void SetMaskForCatWater();
  void RemoveMaskForCatWater();

  std::shared_ptr<engine::Texture> catMaskTexture;
  engine::Ref<engine::RawImage> catWater;

 private:
  void SetWaterScale(float scale);

  std::string catWaterPath = "Water";
  std::string catMaskTexturePath;
  std::string catWaterMaterialPath;
};
