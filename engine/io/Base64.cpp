/*
 * Converts between raw bytes and Base64 text. Both directions work through a 24-bit group, which
 * is three bytes on one side and four 6-bit characters on the other. The decoder looks characters
 * up in a 256-entry table built at compile time from the same alphabet the encoder indexes, so the
 * two cannot drift apart. A decoding failure goes through one helper that logs the reason and
 * position and gives an empty optional.
 */
#include "engine/io/Base64.h"

#include <array>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t NOT_BASE64 = -1;
constexpr std::int8_t SKIPPED = -2;

// Every byte starts out invalid, so only the alphabet and the four whitespace characters need
// entries. The casts to unsigned char keep the index within 0 to 255 where char is signed.
constexpr std::array<std::int8_t, 256> DecodeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(NOT_BASE64);
  for (std::size_t i = 0; i < ALPHABET.size(); ++i) table[static_cast<unsigned char>(ALPHABET[i])] = std::int8_t(i);
  for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = SKIPPED;
  return table;
}

constexpr std::array<std::int8_t, 256> DECODE = DecodeTable();

std::nullopt_t Invalid(std::string_view reason, std::size_t offset) {
  LogError("Base64: " + std::string(reason) + " at character " + std::to_string(offset));
  return std::nullopt;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += ALPHABET[(group >> shift) & 0x3F];
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits. The single byte 0x4D gives the group 0x4D0000, whose
    // top two 6-bit values are 19 and 16, so the text is "TQ==".
    std::uint32_t group = bytes[i] << 16;
    if (rest == 2) group |= bytes[i + 1] << 8;
    text += ALPHABET[(group >> 18) & 0x3F];
    text += ALPHABET[(group >> 12) & 0x3F];
    text += rest == 2 ? ALPHABET[(group >> 6) & 0x3F] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int filled = 0;   // characters in the current group of four
  int padding = 0;  // '=' seen; only more '=' and skipped characters may follow
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '=') {
      // Padding only completes a group that already holds two or three characters.
      if (filled + padding < 2) return Invalid("misplaced padding", i);
      ++padding;
      if (filled + padding > 4) return Invalid("too much padding", i);
      continue;
    }
    std::int8_t value = DECODE[static_cast<unsigned char>(c)];
    if (value == SKIPPED) continue;
    if (value == NOT_BASE64) return Invalid("invalid character", i);
    if (padding > 0) return Invalid("data after padding", i);
    group = (group << 6) | static_cast<std::uint32_t>(value);
    if (++filled == 4) {
      bytes.insert(bytes.end(), {std::uint8_t(group >> 16), std::uint8_t(group >> 8), std::uint8_t(group)});
      group = 0;
      filled = 0;
    }
  }
  if (padding == 0 && filled == 0) return bytes;
  if (filled + padding != 4) return Invalid("incomplete group", text.size());
  // Moves a short group to where a full one would sit. "TQ==" leaves 0x4D0 after two characters;
  // shifted by 12 it is 0x4D0000, and the top byte is 0x4D again.
  group <<= 6 * padding;
  bytes.push_back(std::uint8_t(group >> 16));
  if (filled == 3) bytes.push_back(std::uint8_t(group >> 8));
  return bytes;
}

}  // namespace engine
