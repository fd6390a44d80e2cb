#pragma once
// The JSON object files the services keep in the data folder. Include only
// in .cpp files (nlohmann/json is heavy).
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/io/Json.h"

namespace sdk {

// The object the file holds. A missing file gives nothing, quietly; a file
// that cannot be read or holds no JSON object gives nothing too, is logged
// under `owner` and is kept aside as "<file>.bad", so the next write does not
// destroy it.
std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file, std::string_view owner);

}  // namespace sdk
