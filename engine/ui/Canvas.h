#pragma once
// Canvas: the root of a screen-space overlay. Its world space is screen
// pixels (origin lower-left); its rect is the reference resolution scaled to
// cover the screen, so content laid out for a 720×1280 portrait screen keeps
// its proportions on any screen. A Canvas below another canvas is an ordinary
// element of the outer one.
//
// Scaling: MatchWidthOrHeight keeps one side of the reference (or a blend);
// Expand keeps the whole reference rect on screen and lengthens the canvas
// along the other side, so elements anchored to the edges move out to them.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas final : public Behaviour {
  ENGINE_COMPONENT(Canvas)

 public:
  static constexpr Vec2 DEFAULT_REFERENCE_RESOLUTION{720, 1280};

  // The screen in pixels (Screen). Canvases follow a change of it on their
  // next LateUpdate or raycast; SetScreenSize sets it and refits them at once.
  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 pixels);

  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution);
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  // With MatchWidthOrHeight: 0 scales by width, 1 by height.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // Higher orders draw on top and take pointers first.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  float scaleFactor() const;
  // True when no canvas is above this one.
  bool isRootCanvas() const;
  // Lays a root canvas's RectTransform over the screen.
  void FitToScreen();

  // The active root canvases of the loaded scenes, fitted to the screen,
  // lowest sorting order first (scene order among equals): the order they
  // draw in.
  static std::vector<Canvas*> RootCanvases();

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override { FitToScreen(); }
  // Keys: referenceResolution, screenMatchMode ("MatchWidthOrHeight",
  // "Expand"), matchWidthOrHeight, sortingOrder.
  void Configure(const Properties& properties) override;

 private:
  Vec2 referenceResolution_ = DEFAULT_REFERENCE_RESOLUTION;
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
