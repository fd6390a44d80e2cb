/*
 * Drives two values in the renderer's property block, with the renderer looked up at each enable;
 * an update writes both, so a changed color reaches the block at the next one.
 */
#include "game/helpers/SpriteOutline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/render/SpriteRenderer.h"

void SpriteOutline::Configure(const engine::Properties& properties) { color = properties.ColorValue("color", color); }

void SpriteOutline::OnEnable() { spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void SpriteOutline::Update() {
  if (!spriteRenderer) return;
  engine::MaterialProperties& values = spriteRenderer->propertyBlock();
  values.SetFloat(OUTLINE, 1);
  values.SetColor(OUTLINE_COLOR, color);
}

void SpriteOutline::OnDisable() {
  // The colour stays in the block; only the switch goes to 0.
  if (spriteRenderer) spriteRenderer->propertyBlock().SetFloat(OUTLINE, 0);
}
