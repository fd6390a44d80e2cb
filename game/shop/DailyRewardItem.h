#pragma once
// One day of the daily reward calendar: locked, one kind of reward with its
// count, or both kinds.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class Sprite;
class Text;
}  // namespace engine

class DailyRewardItem : public engine::Behaviour {
  ENGINE_COMPONENT(DailyRewardItem)

 public:
  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  void SetData(int numHint, int numCoin);
  void PlayAnim(std::string_view anim);

  engine::Ref<engine::Image> img;
  std::shared_ptr<engine::Sprite> imgHint;
  std::shared_ptr<engine::Sprite> imgCoin;
  engine::Ref<engine::Text> numLabel;

 private:
  std::string imgHintPath = "UI/hint";
  std::string imgCoinPath = "UI/coin";
};
