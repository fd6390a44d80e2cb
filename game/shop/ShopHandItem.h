#pragma once
// One skin of the hand shop: its picture, locked, owned or chosen. A tap on
// an owned skin that is not the chosen one hands the tile to the shop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class ShopHandItem : public engine::Behaviour {
  ENGINE_COMPONENT(ShopHandItem)

 public:
  static constexpr const char* ANIM_LOCK = "Lock";
  static constexpr const char* ANIM_SELECT = "Select";
  static constexpr const char* ANIM_UNLOCK = "Unlock";

  // Keys: listHandSprite (one picture per skin id), listHandIcon (the child
  // images that show it), particle (the decoration's child).
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Update() override;

  void SetID(int i);
  void SetHandIcon(const std::shared_ptr<engine::Sprite>& sprite);
  void SetState(std::string_view anim);
  std::string_view State() const;
  void ClickHandler();
  // The skin's picture; nullptr for an id without one.
  std::shared_ptr<engine::Sprite> HandSprite(int skin) const;

  std::vector<std::shared_ptr<engine::Sprite>> listHandSprite;
  std::vector<engine::Ref<engine::Image>> listHandIcon;
  engine::Ref<engine::GameObject> particle;
  int id = 0;
  // Set by the shop: where a tap on an owned skin goes.
  std::function<void(ShopHandItem&)> onChoose;

 private:
  std::vector<std::string> handIconPaths{"Icon"};
  std::string particlePath = "Particle";
};
