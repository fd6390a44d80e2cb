#pragma once
// Base64 with the standard alphabet and '=' padding (RFC 4648), as records
// carry pictures in text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Spaces and line breaks are skipped; any other character outside the
// alphabet, misplaced padding or a length that is not a whole number of
// 4-character groups gives nothing and a log line.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
