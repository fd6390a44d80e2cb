/*
 * Switches a liquid picture between a masked look at normal size and an unmasked, enlarged one.
 * Configure supplies the paths, Awake turns them into the picture, the mask texture and a private
 * material, and the two operations then change only that material and the picture's scale.
 */
#include "game/shell/MainMenuBigCat.h"

#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/ui/RawImage.h"
#include "game/delivery/ResourceManager.h"

// Each current value is passed as its own fallback, so a missing key keeps the default.
void MainMenuBigCat::Configure(const engine::Properties& properties) {
  catWaterPath = properties.String("catWater", catWaterPath);
  catMaskTexturePath = properties.String("catMaskTexture", catMaskTexturePath);
  catWaterMaterialPath = properties.String("catWaterMaterial", catWaterMaterialPath);
}

void MainMenuBigCat::Awake() {
  catWater = engine::RequireChild<engine::RawImage>(*this, catWaterPath);
  // An empty path means no mask is wanted, so nothing is logged.
  if (!catMaskTexturePath.empty()) {
    catMaskTexture = ResourceManager::Load<engine::Texture>(catMaskTexturePath);
    if (!catMaskTexture) engine::LogError("MainMenuBigCat: no mask texture \"" + catMaskTexturePath + "\"");
  }
  if (!catWater || catWaterMaterialPath.empty()) return;
  auto shared = ResourceManager::Load<engine::Material>(catWaterMaterialPath);
  if (!shared) {
    engine::LogError("MainMenuBigCat: no material \"" + catWaterMaterialPath + "\"; the liquid is drawn unmasked");
    return;
  }
  // The mask is set on this picture's own copy, never on the shared asset.
  catWater->SetMaterial(std::make_shared<engine::Material>(*shared));
}

void MainMenuBigCat::SetMaskForCatWater() {
  if (!catWater) return;
  // Without a material the mask is skipped, but the scale still changes.
  if (const auto& material = catWater->material()) material->SetTexture(MASK_PROPERTY, catMaskTexture);
  SetWaterScale(MASKED_SCALE);
}

void MainMenuBigCat::RemoveMaskForCatWater() {
  if (!catWater) return;
  if (const auto& material = catWater->material()) material->SetTexture(MASK_PROPERTY, nullptr);
  SetWaterScale(UNMASKED_SCALE);
}

// Callers check catWater first; this does not.
void MainMenuBigCat::SetWaterScale(float scale) { catWater->transform()->SetLocalScale({scale, scale, 1}); }
