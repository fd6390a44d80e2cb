#pragma once
// Overview pictures for looking at generated art at a glance.
#include <filesystem>
#include <string>
#include <vector>

namespace art {

// Reads "<root>/<path>.png" for each path and lays them out in a grid of
// square cells on a soft checker background; false when it cannot be written.
// A path that cannot be read leaves its cell empty with a red cross.
bool WriteContactSheet(const std::filesystem::path& root, const std::vector<std::string>& paths, int cell, int columns,
                       const std::filesystem::path& file);

}  // namespace art
