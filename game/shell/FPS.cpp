/*
 * Counts frames in LateUpdate and rewrites the label once per full window, measuring with real
 * time. Reset opens a fresh window and must run before the first count, which Start sees to.
 */
#include "game/shell/FPS.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/helpers/Numbers.h"
#include "game/record/UserData.h"

void FPS::Awake() { label = GetComponent<engine::Text>(); }

void FPS::Reset() {
  count = 0;
  lastTime = engine::Time::realtimeSinceStartup();
}

void FPS::LateUpdate() {
  if (++count < FRAMES_PER_REFRESH) return;
  float now = engine::Time::realtimeSinceStartup();
  float elapsed = now - lastTime;
  // Sixteen frames in 0.25 seconds give 64; a window without measurable time shows 0.
  int rate = elapsed > 0 ? static_cast<int>(MyUtils::Round(static_cast<float>(count) / elapsed, 0)) : 0;
  if (label) {
    label->SetText(engine::Application::ProductName() + " v" + engine::Application::Version() +
                   " - Filter: " + UserData::Instance().FilterByLevels() + "\nFPS: " + std::to_string(rate));
  }
  count = 0;
  lastTime = now;
}
