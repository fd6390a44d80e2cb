#pragma once
// JSON reading for content, data files and server answers: every one goes
// through ParseJson, so that nothing read from outside can end the game.
// nlohmann/json is a heavy header: include this only in .cpp files that
// read JSON.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonLibrary.h"

namespace engine {

// Deeper than any file or answer of the game goes. Deeper input is refused
// before a tree of it is built: copying, dumping or freeing such a tree
// recurses once a level and would overflow the stack.
inline constexpr int MAX_JSON_NESTING = 64;

// The parsed value, or nothing and one log line naming where (a file or an
// answer) and what is wrong: a syntax error with its line and column, a
// number out of range, or nesting beyond MAX_JSON_NESTING.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view where);
// The same without the log line, for a reader that reports on its own:
// nothing, and in `why` what is wrong (bounded, printable).
std::optional<nlohmann::json> ReadJson(std::string_view text, std::string& why);

// Outside text as a log line may quote it: at most `limit` bytes, with what
// is not printable escaped.
std::string QuoteForLog(std::string_view text, std::size_t limit = 80);
// A value of a parsed document, quoted the same way.
std::string QuoteValueForLog(const nlohmann::json& value, std::size_t limit = 80);

}  // namespace engine
