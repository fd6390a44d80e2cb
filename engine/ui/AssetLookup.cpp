/*
 * Keeps one replaceable lookup per picture kind and forwards paths to it, testing it first because
 * calling an empty std::function throws.
 */
#include "engine/ui/AssetLookup.h"

#include <utility>

namespace engine {
namespace {

// Built on first use, so a lookup can be installed even during static initialisation.
SpriteLookup& Sprites() {
  static SpriteLookup lookup;
  return lookup;
}

TextureLookup& Textures() {
  static TextureLookup lookup;
  return lookup;
}

}  // namespace

void SetSpriteLookup(SpriteLookup lookup) { Sprites() = std::move(lookup); }
void SetTextureLookup(TextureLookup lookup) { Textures() = std::move(lookup); }

std::shared_ptr<Sprite> LookupSprite(std::string_view path) { return Sprites() ? Sprites()(path) : nullptr; }

std::shared_ptr<Texture> LookupTexture(std::string_view path) { return Textures() ? Textures()(path) : nullptr; }

}  // namespace engine
