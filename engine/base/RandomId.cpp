/*
 * Builds a hexadecimal id from std::random_device, drawing again until it has enough digits.
 */
#include "engine/base/RandomId.h"

#include <random>

namespace engine {

std::string RandomHexId(std::size_t digits) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::random_device random;
  std::string id;
  id.reserve(digits);
  while (id.size() < digits) {
    unsigned int bits = random();
    // Each draw gives up to eight digits, lowest four bits first: 0x2F starts with "f2". Bits left
    // over are dropped.
    for (int i = 0; i < 8 && id.size() < digits; ++i, bits >>= 4) id += HEX[bits & 0xF];
  }
  return id;
}

}  // namespace engine
