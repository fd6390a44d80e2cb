#pragma once
// The faucet of the player's hand skin: plays the session's animator states
// and shows the level number.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Template;
class Text;
}  // namespace engine

class FaucetItem : public engine::Behaviour {
  ENGINE_COMPONENT(FaucetItem)

 public:
  // "Faucets/Faucet_" + the id with at least three digits.
  static std::string TemplatePath(int id);
  // A skin without a template of its own gets skin 0's, with a log line.
  static std::shared_ptr<const engine::Template> Load(int id);

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void PlayAnim(const std::string& anim);
  void SetLevelInfo(int level);

  engine::Ref<engine::Text> levelInfo;

 private:
  std::string levelInfoPath = "LevelInfo";
};
