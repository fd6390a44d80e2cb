#pragma once
// The outline picture of a level with its star marks, each reaching from the
// bottom of the outline up to the fill height of its star threshold.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine
class LevelAsset;

class LevelOutline : public engine::Behaviour {
  ENGINE_COMPONENT(LevelOutline)

 public:
  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  void SetAsset(const LevelAsset& asset);
  void SetSprite(std::shared_ptr<engine::Sprite> outline);
  void SetLevelPercent(float _lvl3, float _lvl2, float _lvl1);
  void SetLevelColor(engine::Color _c3, engine::Color _c2, engine::Color _c1, engine::Color _c0);
  void SetFillAmount(float fillAmount);
  engine::Vec2 GetPostion() const;

  engine::Ref<engine::Image> star0, star1, star2, star3;
  engine::Ref<engine::Image> image;

 private:
  std::string starPaths[4] = {"Star0", "Star1", "Star2", "Star3"};
};
