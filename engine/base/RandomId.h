#pragma once
// Identifiers that no other device or run is expected to draw: hexadecimal
// digits from the system's entropy source, not from the game's seeded draws.
#include <cstddef>
#include <string>

namespace engine {

// `digits` lower-case hexadecimal digits; 32 of them carry 128 random bits.
std::string RandomHexId(std::size_t digits = 32);

}  // namespace engine
