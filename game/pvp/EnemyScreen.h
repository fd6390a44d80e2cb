#pragma once
// The bot's side of a race: a small view of the opponent's stage where each
// of its levels loads, waits the recorded delay, pours for the recorded hold
// with a fill that is linear in time and reaches the top at the level's
// perfect time, shows its result in the header and moves on, on its own clock.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Camera;
class Image;
class Material;
class ParticleSystem;
class RawImage;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine
class HeaderPVP;
class ItemMask;
class LevelAsset;
class LevelOutline;
class Water;

class EnemyScreen : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyScreen)

 public:
  static constexpr float EMISSION_RATE = 100;
  // The stream stops this long before the hold ends, as the player's does.
  static constexpr float STREAM_STOP_BEFORE_END = 0.5f;

  EnemyScreen();
  EnemyScreen(const EnemyScreen& other);
  ~EnemyScreen() override;

  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  void SetData(const std::vector<int>& levelIds, const std::vector<float>& record, const std::string& uName);
  void StartPlaying();
  void ShowLiquidExplode(bool value);
  void SetItemShape(std::shared_ptr<engine::Sprite> sprite);
  void SetLiquidLayer(int layer);
  // The fill fraction of the level being poured (0 before its pour).
  float FillPercent() const { return percent; }

  // The opponent's stage, handed over by the controller.
  engine::Ref<engine::GameObject> enemyPackage;
  engine::Ref<engine::Camera> fullLiquidCamera;
  engine::Ref<engine::Camera> liquidCamera;
  engine::Ref<engine::Camera> maskCamera;
  engine::Ref<ItemMask> itemMask;
  engine::Ref<engine::SpriteRenderer> itemShape;
  engine::Ref<engine::ParticleSystem> liquidSource;
  engine::Ref<engine::ParticleSystem> liquidExplode;
  engine::Ref<Water> liquidSolid;

  // From the match screen's template.
  engine::Ref<LevelOutline> levelOutline;
  engine::Ref<engine::Image> levelFullImage;
  engine::Ref<engine::RawImage> liquidImage;
  engine::Ref<engine::RawImage> liquidFullImage;
  engine::Ref<engine::Text> userName;
  engine::Ref<HeaderPVP> header;
  engine::Ref<engine::Animator> animator;

  float holdingTime = 0;
  std::unique_ptr<LevelAsset> levelAsset;
  std::vector<int> listLevelID;
  std::vector<float> listRecord;
  int count = -1;

 private:
  engine::Sequence DelayStartPlaying(float delay);
  engine::Sequence PlayWater();
  // The cameras draw into the view's pictures, the liquid through the shape's mask.
  void BindStage();
  void SetEmission(float rate);

  std::string liquidMaterialPath = "Materials/Liquid_05";
  std::shared_ptr<engine::Material> liquidMaterial;
  engine::Ref<engine::SpriteRenderer> shapeMask;
  float percent = 0;
  bool stageBound = false;
};
