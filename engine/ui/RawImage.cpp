/*
 * Loads a raw image's texture, its wrap mode and the part of it to show; keys that are absent
 * leave the current values alone.
 */
#include "engine/ui/RawImage.h"

#include "engine/base/Log.h"
#include "engine/core/Properties.h"
#include "engine/sprite/Texture.h"
#include "engine/ui/AssetLookup.h"
#include "engine/ui/ContentErrors.h"

namespace engine {

void RawImage::Configure(const Properties& p) {
  Graphic::Configure(p);
  if (p.Has("texture")) {
    std::string path = p.String("texture");
    // A failed lookup replaces any earlier texture with null.
    texture_ = LookupTexture(path);
    if (!texture_) LogWarning(p.Context() + ": texture \"" + path + "\" not found");
  }
  // A pattern tiled by a uvRect beyond 0..1 needs its texture to repeat.
  if (p.Has("wrap")) {
    const std::string wrap = p.String("wrap");
    if (wrap != "repeat" && wrap != "clamp") {
      ReportContentError(p, "wrap is \"repeat\" or \"clamp\", not \"" + wrap + "\"");
    } else if (texture_) {
      // The mode belongs to the shared texture object, so everything else holding that texture
      // sees the change. Reading the texture key first makes it apply to the newly loaded one.
      texture_->SetWrapMode(wrap == "repeat" ? WrapMode::Repeat : WrapMode::Clamp);
    }
  }
  if (p.Has("uvRect")) {
    std::vector<float> uv = p.Floats("uvRect");
    if (uv.size() == 4) {
      uvRect_ = {uv[0], uv[1], uv[2], uv[3]};
    } else {
      ReportContentError(p, "uvRect needs four numbers [x, y, width, height]");
    }
  }
}

}  // namespace engine
