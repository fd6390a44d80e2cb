#pragma once
// JSON reading for content and data files. nlohmann/json is a heavy header:
// include this only in .cpp files that read JSON.
#include <optional>
#include <string_view>

#include "engine/io/JsonLibrary.h"

namespace engine {

// The parsed value, or nothing and a log line naming where (a file or key)
// and the line and column of the first error.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view where);

}  // namespace engine
