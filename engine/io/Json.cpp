#include "engine/io/Json.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view where) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    // The library's message carries the line and column.
    LogError("JSON: " + std::string(where) + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace engine
