/*
 * Finds the canvases that act as roots and lays their rects over the screen. The scaling setters
 * refit at once, while RootCanvases refits every canvas it returns, so callers that draw from its
 * list see current rects. Nothing about the screen is cached: size and scale are read anew on each
 * fit.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Depth-first, stopping at the first enabled canvas on each branch. A disabled canvas does not
// stop the search, so one below it can become a root.
void CollectRootCanvases(const GameObject& object, std::vector<Canvas*>& found) {
  if (!object.activeInHierarchy()) return;
  for (Canvas* canvas : object.GetComponents<Canvas>()) {
    if (canvas->isActiveAndEnabled()) {
      found.push_back(canvas);
      return;  // canvases below belong to this one
    }
  }
  for (const GameObject* child : object.children()) CollectRootCanvases(*child, found);
}

}  // namespace

Vec2 Canvas::ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void Canvas::SetScreenSize(Vec2 pixels) {
  Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  // Called for its side effect of refitting the active root canvases; the list is dropped.
  RootCanvases();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
  referenceResolution_ = resolution;
  FitToScreen();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
  matchMode_ = mode;
  FitToScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = Clamp01(match);
  FitToScreen();
}

float Canvas::scaleFactor() const {
  if (matchMode_ == ScreenMatchMode::Expand) return CanvasExpandScaleFactor(ScreenSize(), referenceResolution_);
  return CanvasScaleFactor(ScreenSize(), referenceResolution_, match_);
}

// Only enabled canvases on active ancestors count, so disabling an outer canvas turns the inner
// one into a root.
bool Canvas::isRootCanvas() const {
  if (!gameObject()) return false;
  for (const GameObject* node = gameObject()->parent(); node; node = node->parent()) {
    for (const Canvas* canvas : node->GetComponents<Canvas>()) {
      if (canvas->isActiveAndEnabled()) return false;
    }
  }
  return true;
}

void Canvas::FitToScreen() {
  if (!gameObject() || !isRootCanvas()) return;
  auto* rect = gameObject()->transform()->As<RectTransform>();
  if (!rect) rect = gameObject()->AddComponent<RectTransform>();
  const Vec2 screen = ScreenSize();
  const float scale = scaleFactor();
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  // Size times scale gives back the screen. A 1080 × 2400 screen with a 720 × 1280 reference
  // matched by width has scale 1.5, so the canvas is 720 × 1600 units and its centre sits at (540,
  // 1200).
  rect->SetSizeDelta(screen / scale);
  rect->SetLocalRotation(0);
  rect->SetLocalScale({scale, scale, 1});
  rect->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> found;
  World* world = World::CurrentOrNull();
  if (!world) return found;
  SceneManager& scenes = world->scenes();
  for (Scene* scene : {&scenes.activeScene(), &scenes.dontDestroyOnLoadScene()}) {
    for (const GameObject* root : scene->rootObjects()) CollectRootCanvases(*root, found);
  }
  for (Canvas* canvas : found) canvas->FitToScreen();
  // The stable sort keeps collection order among equals: the active scene first, then the objects
  // kept across loads.
  std::stable_sort(found.begin(), found.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return found;
}

void Canvas::Awake() {
  if (gameObject() && !gameObject()->transform()->As<RectTransform>()) {
    gameObject()->AddComponent<RectTransform>();
  }
}

void Canvas::OnEnable() { FitToScreen(); }

// Absent keys keep their current values. Fields are written without a refit; OnEnable, LateUpdate
// or RootCanvases applies them later.
void Canvas::Configure(const Properties& p) {
  referenceResolution_ = p.Vector2("referenceResolution", referenceResolution_);
  if (p.Has("screenMatchMode")) {
    std::string mode = p.String("screenMatchMode");
    if (mode == "MatchWidthOrHeight") {
      matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    } else if (mode == "Expand") {
      matchMode_ = ScreenMatchMode::Expand;
    } else {
      LogError(p.Context() + ": unknown screenMatchMode \"" + mode + "\"; the canvas keeps matching width or height");
    }
  }
  match_ = Clamp01(p.Float("matchWidthOrHeight", match_));
  sortingOrder_ = p.Int("sortingOrder", sortingOrder_);
}

}  // namespace engine
