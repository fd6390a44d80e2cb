#include "engine/io/Json.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view where) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    // error.byte counts from 1 and points just past the offending character.
    std::size_t offset = std::min(error.byte > 0 ? error.byte - 1 : 0, text.size());
    std::string_view before = text.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    LogError("JSON: " + std::string(where) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
             error.what());
    return std::nullopt;
  }
}

}  // namespace engine
