/*
 * Swaps a shape's picture together with the collider that follows its outline.
 */
#include "game/stage/ItemShape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/Sprite.h"

void ShowItemShape(engine::SpriteRenderer& shape, std::shared_ptr<engine::Sprite> sprite, float offsetX) {
  shape.SetSprite(std::move(sprite));
  engine::GameObject* object = shape.gameObject();
  // Removed at once, so the old outline never sits beside the new one.
  if (auto* old = object->GetComponent<engine::PolygonCollider2D>()) engine::GameObject::DestroyImmediate(old);
  auto* collider = object->AddComponent<engine::PolygonCollider2D>();
  // Without a sprite the new collider gets no outline.
  if (const engine::Sprite* picture = shape.sprite().get()) collider->CreateFromSprite(*picture);
  // Set outright, so repeated calls do not add up.
  object->transform()->SetLocalPosition({offsetX, 0, 0});
}
