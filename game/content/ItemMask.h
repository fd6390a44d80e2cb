#pragma once
// The three-star picture behind the liquid of the pour stage, with a
// decoration placed just above it.
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}
class LevelAsset;

class ItemMask : public engine::Behaviour {
  ENGINE_COMPONENT(ItemMask)

 public:
  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  void SetAsset(const LevelAsset& asset);
  engine::Vec2 GetFullSize() const;

  engine::Ref<engine::SpriteRenderer> full;
  engine::Ref<engine::GameObject> extra;

 private:
  std::string fullPath = "Full";
  std::string extraPath = "Extra";
};
