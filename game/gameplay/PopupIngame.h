#pragma once
// One attempt at a level: the finger pumps, the release pours for exactly as
// long as it was held, the shape fills along the level's curve in fixed
// steps, and the settled fill is scored and handed to the result screens.
// All times are real time since start-up, unaffected by the time scale.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Animator;
class AudioClip;
class Button;
class Camera;
class EdgeCollider2D;
class Image;
class Material;
class ParticleSystem;
class RawImage;
class RectTransform;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine
class BallContainer;
enum class FailureReason;
class ItemMask;
class LevelAsset;
class LevelOutline;
class Water;

class Brimble;

class PopupIngame : public PopupBase {
  ENGINE_COMPONENT(PopupIngame)
  ENGINE_METHODS(PopupIngame, ShowPopupDailyReward)

 public:
  static constexpr int POINTER_WAIT = 0;
  static constexpr int POINTER_DOWN = 1;
  static constexpr int POINTER_UP = 2;
  static constexpr int POINTER_END = 3;
  static constexpr float SOURCE_EMISSION_RATE = 200;

  // The controller's session screen (its PopupIngame property), created when
  // missing; nothing without a controller.
  static PopupIngame* Current();

  PopupIngame();
  PopupIngame(const PopupIngame& other);
  ~PopupIngame() override;

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  void Show(bool value) override;
  void BackHandler() override;
  virtual void NewGame(int currentCat, int level);

  void OnPointerDown();
  void OnPointerUp();

  float GetBallDuration(float last, float start) const;
  float GetHeldTime() const;
  float GetPerfectLevelDuration() const;
  int GetInstantLevelResult() const;
  void ShowLiquidExplode(bool value);
  void SetItemShape(std::shared_ptr<engine::Sprite> sprite);
  void SetLiquidLayer(int layer);
  void PlayAnim(const std::string& anim);
  void PlayFaucetTouchDown() { PlayAnim("Ingame Play"); }
  void PlayFaucetTouchUp() { PlayAnim("Ingame Stop"); }
  void PlayShake() { PlayAnim("Ingame Shake"); }
  void DisableAnimator();
  void ShowPopupDailyReward();

  // Display of the pour: gauge, foams, mask and overflow cameras, flash.
  void SetPercent(float percent);
  void InitSlideRank(engine::RectTransform* outlineRect);
  void ShowPumpFoam();
  void ClearPumpFoams();
  // The controller's stage objects (liquid, shape, pump) this screen pours on.
  void TakeStageFrom(const Brimble& controller);
  void ForceClearPumpFoams();
  void ShowSurfaceFoams();
  void ClearSurfaceFoams();
  void ForceClearSurfaceFoams();
  void SetSurfaceFoamPositionByPercentage(float percent);
  engine::Sequence ShowCameraMask();
  void ShowHighlightFadeOut(float progress);
  void SetWaterType(int waterType);

  // Hints and the tutorial.
  void ShowHint(bool value);
  engine::Sequence TurnOffCameraHint();
  void HintClickedHandler();
  void HandleVideoRewarded() { ShowHint(true); }
  void ShowHideUI(bool showHint, bool showBack);
  void UpdateHintButton();
  void InputReadyHandler();
  void InputStartedHandler();
  void InputCompletedHandler();
  void ForceCompleteTutorial();
  bool IsHintShown() const { return hintShown; }

  // Handed over by the controller.
  engine::Ref<engine::ParticleSystem> liquidSource;
  engine::Ref<engine::ParticleSystem> liquidExplode;
  engine::Ref<Water> liquidSolid;
  engine::Ref<ItemMask> itemMask;
  engine::Ref<engine::SpriteRenderer> itemShape;
  engine::Ref<BallContainer> ballContainer;

  // From the template.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Button> hintButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Button> touchArea;
  engine::Ref<engine::Image> levelFullImage;
  engine::Ref<engine::RawImage> liquidImage;
  engine::Ref<engine::RawImage> liquidFullImage;
  engine::Ref<engine::RawImage> hintImage;
  engine::Ref<LevelOutline> levelOutline;
  engine::Ref<engine::Image> highlight;
  engine::Ref<engine::GameObject> faucetContainer;
  float water_fill_offset_y = 0.91f;

  // The gauge and the effects.
  engine::Ref<engine::Image> slideBG;
  engine::Ref<engine::Image> slideRank;
  engine::Color slideColor{0.9843137f, 0.85882354f, 0, 1};
  std::vector<engine::Ref<engine::Animator>> scoreList;
  engine::Ref<engine::Animator> scoreCrown;
  engine::Ref<engine::GameObject> scoreGift;
  engine::Ref<engine::GameObject> foamEffect;
  engine::Ref<engine::Animator> anim_particles_foam_pump;
  std::vector<engine::Ref<engine::ParticleSystem>> foam_pump_particles;
  engine::Ref<engine::Animator> anim_particles_foam_surface;
  engine::Ref<engine::GameObject> object_foam_surface_particles;
  std::vector<engine::Ref<engine::ParticleSystem>> foam_surface_particles;
  engine::Vec3 min_foam_surface_pos;
  engine::Vec3 max_foam_surface_pos;
  std::vector<std::shared_ptr<engine::Material>> listMaterials;
  // The sounds of the gauge's marks, held from its layout on so that the
  // first to play reads no file in the middle of a pour.
  std::vector<std::shared_ptr<engine::AudioClip>> markSounds;
  // Drawn by the mask camera only: the shape's copy and the windows (the
  // pump, the falling stream) through which the stage's liquid also shows.
  engine::Ref<engine::SpriteRenderer> shapeMask;

  // Hints and the tutorial.
  engine::Ref<engine::Animator> animator_tutorial;
  engine::Ref<engine::ParticleSystem> hintStars;
  engine::Ref<engine::ParticleSystem> hintHint;
  engine::Ref<engine::Image> hintAdsIcon;
  engine::Ref<engine::Text> hintNumItem;
  float lastHint = -1000;
  bool running_tutorial = false;
  bool input_started = false;

  // The attempt.
  std::unique_ptr<LevelAsset> levelAsset;
  int isDown = POINTER_WAIT;
  float BALL_MAX_TIME = 3;
  float heightShape = 0;
  float liquidStartY = 0;
  engine::Ref<engine::EdgeCollider2D> edge;
  float startTimeBall = 0;
  float lastTimeBall = 0;
  float restTimeLiquid = 0;
  float sourceStartTime = 0;
  float ballStartTime = 0;
  float liquidStartTime = 0;
  float posY = 0;
  bool pump_started = false;
  bool waiting_for_round_end = false;
  bool emission_started = false;
  bool isFirstTime = true;
  int curHintLevelID = 0;

 protected:
  virtual void PointerDownHandler() {}
  virtual void PointerUpHandler() {}
  void CheckResult(float percent, int& finalStar, bool& crown);
  virtual void EndGame(int star, bool crown);
  virtual engine::Sequence ShowPlayerPassedEffect();
  FailureReason GetFailureReason(int star) const;

 private:
  void EndGameWon(int star, bool crown);
  void EndGameLost(int star);
  engine::Sequence highLightZoomFadeOut(float duration);
  engine::Sequence ForceCompleteTutorialAtPerfectPile(float pressedAt);
  engine::Sequence DisableAnimatorAfter(float seconds);
  void UpdatePumping(float now);
  void UpdatePouring(float now);
  bool IsHighlightShown() const;
  bool IsExplodePlaying() const;
  bool IsLidEnabled() const;
  void SetLidEnabled(bool enabled);
  void SetBackground(int type);
  std::string LevelIdText() const;
  bool TutorialCompleted() const;

  std::string touchAreaPath = "TouchArea";
  std::string hintButtonPath = "Stage/Hint";
  std::string backButtonPath = "Top/Back";
  std::string levelFullImagePath = "Stage/LevelFull";
  std::string liquidImagePath = "Stage/Liquid";
  std::string liquidFullImagePath = "Stage/LiquidFull";
  std::string hintImagePath = "Stage/HintWindow/HintImage";
  std::string levelOutlinePath = "Stage/Outline";
  std::string highlightPath = "Highlight";
  std::string faucetContainerPath = "Stage/FaucetContainer";
  bool hintShown = false;
  bool flashRunning = false;

  // Template paths of the display; stage objects are found next to the shape.
  struct DisplayPaths {
    std::string slideBG = "Stage/Gauge/Background";
    std::string slideRank = "Stage/Gauge/Bar";
    std::vector<std::string> scoreList{"Stage/Gauge/Star0", "Stage/Gauge/Star1", "Stage/Gauge/Star2"};
    std::string scoreCrown = "Stage/Gauge/Crown";
    std::string scoreGift = "Stage/Gauge/Gift";
    std::string animatorTutorial = "Tutorial";
    std::string hintStars = "Stage/Hint/Stars";
    std::string hintHint = "Stage/Hint/Glow";
    std::string hintAdsIcon = "Stage/Hint/Ads";
    std::string hintNumItem = "Stage/Hint/Count";
    std::vector<std::string> materials{"Materials/Liquid_01"};
    std::string pumpFoam = "../Container/PumpFoam";
    std::string surfaceFoam = "../SurfaceFoam";
    std::string foamEffect = "../LiquidSolid/Foam";
    std::string shapeMask = "../ShapeMask";
  };
  void ConfigureDisplay(const engine::Properties& properties);
  void AwakeDisplay();
  // The stage objects arrive after Awake, with the shape.
  void BindStage();
  void SetCameraActive(int camera, bool active);
  engine::Camera* GetCamera(int camera) const;
  DisplayPaths displayPaths;
  bool stageBound = false;
};
