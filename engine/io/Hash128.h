#pragma once
// A 128-bit hash, written as 32 hexadecimal digits: the version of an asset
// bundle in catalogues and the key of its cache.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
  std::array<std::uint8_t, 16> bytes{};

  // Exactly 32 hexadecimal digits of either case; anything else gives nothing.
  static std::optional<Hash128> Parse(std::string_view hex);
  // 32 lower-case hexadecimal digits, the first byte first.
  std::string ToHex() const;

  friend bool operator==(const Hash128&, const Hash128&) = default;
};

}  // namespace engine
