/*
 * Turns a world-time answer into a number, telling an answer without the member (nothing) from a
 * member that is not numeric (0).
 */
#include "game/record/ServerTimeStamp.h"

#include <charconv>

#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"

std::optional<double> ReadServerTimeStamp(const std::string& body, const std::string& param) {
  const std::optional<nlohmann::json> parsed = engine::ParseJson(body, "server time answer");
  if (!parsed || !parsed->is_object() || !parsed->contains(param)) return std::nullopt;
  const nlohmann::json& answer = *parsed;
  const nlohmann::json& member = answer[param];
  if (member.is_number()) return member.get<double>();
  if (!member.is_string()) return 0.0;
  const std::string text = member.get<std::string>();
  double number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that does not fit; the end check makes "12abc" 0
  // instead of 12.
  return error == std::errc() && end == text.data() + text.size() ? number : 0.0;
}
