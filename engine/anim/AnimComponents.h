#pragma once

namespace engine {

// Makes the animation components creatable by name for templates.
void RegisterAnimComponents();

}  // namespace engine
