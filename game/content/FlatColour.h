#pragma once
// Whether a picture is one flat colour, judged from a few random pixels; the
// avatar display writes the player's initial over such pictures.
namespace engine {
class Texture;
}

namespace MyUtils {

// Pictures of 9 pixels or less across or high count as flat without a look.
bool IsTex2DLiquid(const engine::Texture& tex);

}  // namespace MyUtils
