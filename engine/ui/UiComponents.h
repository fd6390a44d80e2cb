#pragma once

namespace engine {

// Makes the UI components creatable by name for templates.
void RegisterUiComponents();

}  // namespace engine
