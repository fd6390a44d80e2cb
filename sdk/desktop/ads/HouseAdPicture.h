#pragma once
// The pictures of house ads, drawn in code: a sky over a wavy pool of liquid
// with bubbles, in colours that follow the seed, so each ad unit has its own.
#include <cstdint>
#include <memory>

namespace engine {
class Texture;
}

namespace sdk {

std::shared_ptr<engine::Texture> DrawHouseAdPicture(std::uint32_t seed, int width, int height);

}  // namespace sdk
