/*
 * Writes the version once at Start; an object without a Text is left alone.
 */
#include "game/shell/CVersion.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

void CVersion::Start() {
  if (auto* label = GetComponent<engine::Text>()) label->SetText("v" + engine::Application::Version());
}
