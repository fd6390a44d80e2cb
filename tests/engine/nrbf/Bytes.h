#pragma once
// Spells out expected streams: hex text ("05 01000000"), length-prefixed
// strings and little-endian numbers, in the notation of the format notes.
#include <cstdint>
#include <string>
#include <string_view>

namespace nrbf_test {

class Bytes {
 public:
  // Hex digits; spaces and '|' are ignored.
  Bytes& Hex(std::string_view hex) {
    int high = -1;
    for (char c : hex) {
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) continue;
      if (high < 0) {
        high = digit;
      } else {
        bytes_.push_back(static_cast<char>(high * 16 + digit));
        high = -1;
      }
    }
    return *this;
  }
  // A LengthPrefixedString.
  Bytes& Lps(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t byte = length & 0x7F;
      length >>= 7;
      bytes_.push_back(static_cast<char>(length ? byte | 0x80 : byte));
    } while (length);
    bytes_.append(text);
    return *this;
  }
  Bytes& I32(std::int32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes_.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& Raw(std::string_view raw) {
    bytes_.append(raw);
    return *this;
  }
  // The header .NET writes: root 1, header id -1, version 1.0.
  Bytes& Header(std::int32_t rootId = 1) { return Hex("00").I32(rootId).Hex("FFFFFFFF 01000000 00000000"); }

  const std::string& str() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

}  // namespace nrbf_test
