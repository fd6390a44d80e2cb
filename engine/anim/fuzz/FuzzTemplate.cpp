// Any text as a template: it is refused, or its tree of engine components
// (UI, animation, drawing, particles) is built, or refused whole, in a scene
// and runs a few frames.
#include <cstddef>
#include <cstdint>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Template.h"
#include "engine/base/fuzz/FuzzSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  engine::Resources::SetRoots({fuzz::ShippedAssets()});
  std::shared_ptr<const engine::Template> parsed = engine::Template::Parse(fuzz::Text(data, size), "fuzz input");
  if (!parsed) return 0;
  engine::World world;
  engine::RegisterCoreComponents();
  engine::RegisterUiComponents();
  engine::RegisterAnimComponents();
  engine::RegisterRenderComponents();
  engine::RegisterFxComponents();
  parsed->Instantiate();
  world.Step(3);
  return 0;
}
