#pragma once
// The shape the liquid fills: its picture, and a collider traced from that
// picture so the drops land on what the player sees.
#include <memory>

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// Shows `sprite` on `shape`, rebuilds the shape's polygon collider from it
// and moves the shape `offsetX` to the side (a level's extra offset).
void ShowItemShape(engine::SpriteRenderer& shape, std::shared_ptr<engine::Sprite> sprite, float offsetX);
