#pragma once
// The shipped level definitions: one file per level in a folder.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/LevelDefinition.h"

namespace art {

// realIDs 1..SHIPPED_LEVELS are referenced by the level tables.
inline constexpr int SHIPPED_LEVELS = 120;

// Reads every "*.txt" of the folder, sorted by realID. Problems (unreadable
// or bad files, a realID missing, repeated or outside 1..expected) go to
// `errors`; an `expected` of 0 accepts any set of realIDs. Each drawing comes
// back centred on its liquid area.
std::vector<LevelDefinition> LoadLevelDefinitions(const std::filesystem::path& folder, int expected,
                                                  std::vector<std::string>& errors);

// "lv_0007": the level folder and picture prefix of a realID ("0000" format).
std::string LevelKey(int realId);

}  // namespace art
