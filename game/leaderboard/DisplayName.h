#pragma once
// Names as the standings show them: a name longer than a row has room for
// (the player's default name is "user" and the device's long identifier)
// keeps its first MAX_SHOWN_CHARACTERS characters and an ellipsis.
#include <cstddef>
#include <string>

namespace MyUtils {

inline constexpr std::size_t MAX_SHOWN_CHARACTERS = 14;

std::string ShownName(const std::string& name);

}  // namespace MyUtils
