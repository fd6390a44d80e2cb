/*
 * Fits the picture and its decoration to a level. Configure has to set the child paths before
 * Awake looks the children up, and SetAsset takes the three-star sprite and extraPoint from the
 * asset, so the asset's LoadData must have run first.
 */
#include "game/content/ItemMask.h"

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/LevelAsset.h"

void ItemMask::Configure(const engine::Properties& properties) {
  fullPath = properties.String("full", fullPath);
  extraPath = properties.String("extra", extraPath);
}

void ItemMask::Awake() {
  full = engine::RequireChild<engine::SpriteRenderer>(*this, fullPath);
  extra = engine::RequireChildObject(*this, extraPath);
}

void ItemMask::SetAsset(const LevelAsset& asset) {
  if (!full) return;
  full->SetSprite(asset.GetFullSprite(3));
  full->transform()->SetLocalPosition({asset.extraPoint, 0, 0});
  if (!extra) return;
  // Read after SetSprite, so that the height belongs to the new picture.
  float fullHeight = full->bounds().height;
  float decorationHeight = 0;
  float decorationScale = 1;
  if (engine::GameObject* child = extra->GetChild(0)) {
    if (auto* decoration = child->GetComponent<engine::SpriteRenderer>(); decoration && decoration->sprite()) {
      decorationHeight = decoration->sprite()->bounds().height;
      decorationScale = child->transform()->localScale().y;
    }
  }
  extra->SetActive(true);
  // Half of both heights together, less 0.06 so that the two overlap slightly: heights 4 and 1
  // with scale 0.5 give 2.25 - 0.06 = 2.19.
  extra->transform()->SetLocalPosition({0, (fullHeight + decorationHeight * decorationScale) * 0.5f - 0.06f, 0});
}

engine::Vec2 ItemMask::GetFullSize() const {
  if (!full) return {};
  engine::Rect bounds = full->bounds();
  return {bounds.width, bounds.height};
}
