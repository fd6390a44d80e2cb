#pragma once
// One attempt at a level: the finger pumps, the release pours for exactly as
// long as it was held, the shape fills along the level's curve in fixed
// steps, and the settled fill is scored and handed to the result screens.
// All times are real time since start-up, unaffected by the time scale.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Animator;
class Button;
class EdgeCollider2D;
class Image;
class ParticleSystem;
class RectTransform;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class BallContainer;
class ItemMask;
class LevelAsset;
class LevelOutline;
class Water;

class PopupIngame : public PopupBase {
  ENGINE_COMPONENT(PopupIngame)
  ENGINE_METHODS(PopupIngame, ShowPopupDailyReward)

 public:
  static constexpr int POINTER_WAIT = 0;
  static constexpr int POINTER_DOWN = 1;
  static constexpr int POINTER_UP = 2;
  static constexpr int POINTER_END = 3;
  static constexpr float SOURCE_EMISSION_RATE = 200;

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
  void ForceClearPumpFoams();
  void ShowSurfaceFoams();
  void ClearSurfaceFoams();
  void ForceClearSurfaceFoams();
  void SetSurfaceFoamPositionByPercentage(float percent);
  void ShowCameraMask();
  void ShowHighlightFadeOut(float progress);
  void SetWaterType(int waterType);

  // Hints and the tutorial.
  void ShowHint(bool value);
  void ShowHideUI(bool showHint, bool showBack);
  void UpdateHintButton();
  void InputReadyHandler();
  void InputStartedHandler();
  void InputCompletedHandler();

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
  engine::Ref<engine::Image> liquidImage;
  engine::Ref<engine::Image> liquidFullImage;
  engine::Ref<engine::Image> hintImage;
  engine::Ref<LevelOutline> levelOutline;
  engine::Ref<engine::Image> highlight;
  engine::Ref<engine::GameObject> faucetContainer;
  float water_fill_offset_y = 0.91f;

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
  int curHintLevelID = -1;

 protected:
  virtual void PointerDownHandler() {}
  virtual void PointerUpHandler() {}
  void CheckResult(float percent, int& finalStar, bool& crown);
  virtual void EndGame(int star, bool crown);
  virtual engine::Sequence ShowPlayerPassedEffect();

 private:
  engine::Sequence highLightZoomFadeOut(float duration);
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
  std::string hintImagePath = "Stage/HintImage";
  std::string levelOutlinePath = "Stage/Outline";
  std::string highlightPath = "Highlight";
  std::string faucetContainerPath = "Stage/FaucetContainer";
  bool hintShown = false;
  bool flashRunning = false;
};
