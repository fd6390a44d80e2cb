#pragma once
// Templates and animation clips name pictures by resource path. Decoding
// pictures belongs to the renderer, which the UI layer does not link, so the
// engine's assembly installs the lookups (usually Resources::Load<Sprite> and
// Resources::Load<Texture>). Without one, a named picture reads as missing.
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class Sprite;
class Texture;

using SpriteLookup = std::function<std::shared_ptr<Sprite>(std::string_view path)>;
using TextureLookup = std::function<std::shared_ptr<Texture>(std::string_view path)>;

void SetSpriteLookup(SpriteLookup lookup);
void SetTextureLookup(TextureLookup lookup);

// nullptr when the picture is missing or no lookup is installed.
std::shared_ptr<Sprite> LookupSprite(std::string_view path);
std::shared_ptr<Texture> LookupTexture(std::string_view path);

}  // namespace engine
