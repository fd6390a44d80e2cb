#pragma once
// A toy for the stage: every press drops a brick of random length where the
// pointer is; each brick falls for 1.4 seconds and is gone.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Template;
}

class Clickspawn : public engine::Behaviour {
  ENGINE_COMPONENT(Clickspawn)

 public:
  static constexpr float BRICK_LIFETIME = 1.4f;
  static constexpr float SPAWN_DEPTH = 10.0f;
  static constexpr float DENSITY = 5.0f;

  // Keys: Brick (template resource path of an object with a Rigidbody2D).
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Update() override;

 private:
  std::string brickPath;
  std::shared_ptr<const engine::Template> Brick;
};
