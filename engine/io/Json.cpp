/*
 * Parses outside text into a JSON value, turning the library's parse exceptions into a message,
 * and makes outside text fit for a log line. ReadJson does the parsing and reports through why;
 * ParseJson adds the log line. The quoting functions shorten and escape what such messages carry.
 */
#include "engine/io/Json.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace engine {

std::optional<nlohmann::json> ReadJson(std::string_view text, std::string& why) {
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t keepShallow = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                                   nlohmann::json&) {
    const bool opens =
        event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
    // The outermost object or list opens at depth 0, so 64 nested levels pass and the 65th sets
    // the flag. From then on the callback rejects whatever follows, so the tree stops growing.
    if (opens && depth >= MAX_JSON_NESTING) tooDeep = true;
    return !tooDeep;
  };
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(text.begin(), text.end(), keepShallow);
  } catch (const nlohmann::json::exception& error) {
    // The library's message carries the line and column, and may quote the input.
    why = "not valid JSON: " + QuoteForLog(std::string_view(error.what()), 200);
    return std::nullopt;
  }
  // Rejected elements raise no exception, so parse can return normally with an incomplete value.
  if (tooDeep) {
    why = "nested deeper than " + std::to_string(MAX_JSON_NESTING) + " levels of objects and lists";
    return std::nullopt;
  }
  return value;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view where) {
  std::string why;
  std::optional<nlohmann::json> value = ReadJson(text, why);
  if (!value) LogError("JSON: " + std::string(where) + ": " + why);
  return value;
}

std::string QuoteForLog(std::string_view text, std::size_t limit) {
  std::string quoted;
  // The limit counts input bytes, and an escaped byte takes four characters: a newline becomes
  // \x0a.
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != 0x7f) {
      quoted += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      quoted += escaped;
    }
  }
  if (text.size() > limit) quoted += "… (" + std::to_string(text.size()) + " bytes)";
  return quoted;
}

std::string QuoteValueForLog(const nlohmann::json& value, std::size_t limit) {
  // The replace handler keeps dump from throwing on strings that are not valid UTF-8.
  return QuoteForLog(std::string_view(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)), limit);
}

}  // namespace engine
