#pragma once
// MD5 (RFC 1321): the 128-bit digest that names an asset bundle's file. It
// guards against damaged and mixed-up downloads, not against forgery; the
// catalogue that carries it is what the game trusts.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/io/Hash128.h"

namespace engine {

class Md5 {
 public:
  static Hash128 Of(std::string_view bytes);

  void Update(std::string_view bytes);
  // The digest of everything given to Update; the object is spent after it.
  Hash128 Finish();

 private:
  void Transform(const std::uint8_t* block);

  std::array<std::uint32_t, 4> state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::array<std::uint8_t, 64> buffer_{};
  std::uint64_t length_ = 0;  // bytes given so far
};

}  // namespace engine
