/*
 * Folds group settings from an object up through its parents into one alpha or flag. Each query
 * starts from a neutral value (1 or true) and passes ForEachGroup a lambda that combines it with
 * the counting groups, nearest first. Without such groups the neutral value comes back, and every
 * call repeats the walk because no result is stored.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"

namespace engine {
namespace {

// Calls visit(group) for every counting group from the object upwards.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const GameObject* node = &object; node; node = node->parent()) {
    bool stop = false;
    for (CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
      if (!group->isActiveAndEnabled()) continue;
      visit(*group);
      // The stop waits until this object's groups are all visited, so alphas 0.5 and 0.5 here give
      // 0.25 even if one ignores parents.
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
  return alpha;
}

bool CanvasGroup::GroupInteractable(const GameObject& object) {
  bool interactable = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable(); });
  return interactable;
}

bool CanvasGroup::GroupBlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts(); });
  return blocks;
}

void CanvasGroup::Configure(const Properties& p) {
  SetAlpha(p.Float("alpha", alpha_));
  interactable_ = p.Bool("interactable", interactable_);
  blocksRaycasts_ = p.Bool("blocksRaycasts", blocksRaycasts_);
  ignoreParentGroups_ = p.Bool("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
