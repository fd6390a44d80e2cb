/*
 * Digests bytes in blocks of 64. Update takes pieces of any size: it tops up the part block in
 * buffer_, runs Transform on full blocks and keeps the rest for the next call. Finish pads through
 * Update and reads the digest out of state_, so it comes last and only once per object.
 */
#include "engine/io/Md5.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr std::array<std::uint32_t, 64> SINES{
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<int, 16> SHIFTS{7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// bits must be 1 to 31, as a shift by 32 is undefined; SHIFTS stays within 4 to 23.
std::uint32_t RotateLeft(std::uint32_t value, int bits) { return value << bits | value >> (32 - bits); }

}  // namespace

Hash128 Md5::Of(std::string_view bytes) {
  Md5 md5;
  md5.Update(bytes);
  return md5.Finish();
}

void Md5::Transform(const std::uint8_t* block) {
  std::array<std::uint32_t, 16> words;
  for (int i = 0; i < 16; ++i) {
    // Shifts assemble each word low byte first, whatever the machine's own byte order.
    words[i] = static_cast<std::uint32_t>(block[4 * i]) | static_cast<std::uint32_t>(block[4 * i + 1]) << 8 |
               static_cast<std::uint32_t>(block[4 * i + 2]) << 16 | static_cast<std::uint32_t>(block[4 * i + 3]) << 24;
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int word;
    switch (i / 16) {
      case 0: f = (b & c) | (~b & d), word = i; break;
      case 1: f = (d & b) | (~d & c), word = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d, word = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d), word = (7 * i) % 16; break;
    }
    // Each round of 16 steps repeats its own four shifts: step 21 uses SHIFTS[1 * 4 + 1] = 9.
    std::uint32_t rotated = RotateLeft(a + f + SINES[i] + words[word], SHIFTS[i / 16 * 4 + i % 4]);
    a = d;
    d = c;
    c = b;
    b += rotated;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void Md5::Update(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t size = bytes.size();
  // Taken before length_ grows: the number of bytes earlier calls left in buffer_.
  std::size_t held = length_ % 64;
  length_ += size;
  if (held > 0) {
    std::size_t take = std::min(size, 64 - held);
    std::memcpy(buffer_.data() + held, data, take);
    data += take;
    size -= take;
    if (held + take < 64) return;
    Transform(buffer_.data());
  }
  for (; size >= 64; data += 64, size -= 64) Transform(data);
  std::memcpy(buffer_.data(), data, size);
}

Hash128 Md5::Finish() {
  // Read before Update, which would count the padding too.
  std::uint64_t bits = length_ * 8;
  std::string padding(1, '\x80');
  // Zeros fill up to 8 bytes short of a block, leaving room for the length. For 3 bytes, 1 + 52 +
  // 8 more make 64; for 60 the length no longer fits, so 1 + 59 + 8 more run on to 128.
  padding.append((length_ % 64 < 56 ? 55 : 119) - length_ % 64, '\0');
  for (int i = 0; i < 8; ++i) padding += static_cast<char>(bits >> (8 * i));
  Update(padding);
  Hash128 digest;
  for (int i = 0; i < 16; ++i) digest.bytes[i] = static_cast<std::uint8_t>(state_[i / 4] >> (8 * (i % 4)));
  return digest;
}

}  // namespace engine
