/*
 * Loads a folder of level files into a list ordered by realID, gathering problems along the way so
 * that one run can report several. Each file is parsed, checked for a repeated or too high realID,
 * centred and kept; a file that fails a step is left out while the rest go on.
 */
#include "tools/art/LevelCatalog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/art/LevelPainter.h"

namespace art {

// Pads to four digits without cutting longer numbers: 7 gives "lv_0007", 12345 gives "lv_12345".
std::string LevelKey(int realId) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "lv_%04d", realId);
  return buffer;
}

std::vector<LevelDefinition> LoadLevelDefinitions(const std::filesystem::path& folder, int expected,
                                                  std::vector<std::string>& errors) {
  std::vector<LevelDefinition> levels;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  if (ec) {
    errors.push_back(folder.string() + ": cannot list the level definitions: " + ec.message());
    return levels;
  }
  // Directory order is unspecified; sorting makes the messages repeatable and decides which file
  // keeps a repeated realID: the first by path.
  std::sort(files.begin(), files.end());
  std::map<int, std::string> seen;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
      errors.push_back(file.string() + ": cannot be read");
      continue;
    }
    auto level = ParseLevelDefinition(text.str(), file.filename().string(), errors);
    if (!level) continue;
    if (auto [it, inserted] = seen.emplace(level->realId, level->source); !inserted) {
      errors.push_back(level->source + ": realID " + std::to_string(level->realId) + " is also used by " + it->second);
      continue;
    }
    if (expected > 0 && level->realId > expected) {
      errors.push_back(level->source + ": realID " + std::to_string(level->realId) + " is above " +
                       std::to_string(expected));
      continue;
    }
    CentreOnLiquidArea(*level);
    levels.push_back(std::move(*level));
  }
  // Files that failed to parse never entered `seen`, so their realIDs are reported here too.
  for (int id = 1; id <= expected; ++id) {
    if (!seen.count(id)) errors.push_back(folder.string() + ": no definition for realID " + std::to_string(id));
  }
  std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.realId < b.realId; });
  return levels;
}

}  // namespace art
