// Any text as a material file: refused, or a material (textures that are not
// there are logged, not crashed on).
#include <cstddef>
#include <cstdint>

#include "engine/base/fuzz/FuzzSupport.h"
#include "engine/io/Resources.h"
#include "engine/render/MaterialAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  engine::Resources::SetRoots({fuzz::ShippedAssets()});
  engine::ParseMaterial(fuzz::Text(data, size), "Fuzz", "fuzz input");
  return 0;
}
