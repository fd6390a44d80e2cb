#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for a whole
// subtree. Groups multiply down the tree (alpha) or combine with "and"
// (interactable, blocksRaycasts) until a group that ignores its parents. Only
// groups that are active and enabled count.
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour {
  ENGINE_COMPONENT(CanvasGroup)

 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // The combined values for an object (its own groups and those above it).
  static float GroupAlpha(const GameObject& object);
  static bool GroupInteractable(const GameObject& object);
  static bool GroupBlocksRaycasts(const GameObject& object);

  // Keys: alpha, interactable, blocksRaycasts, ignoreParentGroups.
  void Configure(const Properties& properties) override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
