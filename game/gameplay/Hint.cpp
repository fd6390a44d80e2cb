/*
 * Sets a canvas group's opacity from a sine each frame; without a group, Awake logs a warning and
 * Update does nothing.
 */
#include "game/gameplay/Hint.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void Hint::Awake() {
  group = GetComponent<engine::CanvasGroup>();
  if (!group) engine::LogWarning("Hint on \"" + gameObject()->name() + "\" has no CanvasGroup; it will not pulse");
}

void Hint::Update() {
  if (group) group->SetAlpha(std::fabs(std::sin(engine::Time::realtimeSinceStartup() * 2.5f)));
}
