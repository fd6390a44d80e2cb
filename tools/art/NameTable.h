#pragma once
// The bot name table: one avatar is painted per listed name.
#include <string_view>

namespace art {

// Names in a "ListUserName" text: the rows from the second line on that are
// not blank (a row is trimmed, then split at tabs; its first cell is the name).
int CountBotNames(std::string_view table);

}  // namespace art
