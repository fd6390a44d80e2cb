/*
 * Reads a file and parses it, and hands back the result only if it is a JSON object; otherwise the
 * file is renamed out of the way and the caller is left with its defaults.
 */
#include "sdk/desktop/base/JsonFile.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace sdk {
namespace {

void KeepAside(const std::filesystem::path& file, std::string_view owner, std::string_view reason) {
  std::filesystem::path aside = file;
  aside += ".bad";
  std::error_code error;
  // An earlier ".bad" is removed first, even if it is a folder, so only the latest refused file is
  // kept.
  std::filesystem::remove_all(aside, error);
  std::filesystem::rename(file, aside, error);
  engine::LogError(std::string(owner) + ": " + file.string() + " " + std::string(reason) + ", defaults kept; " +
                   (error ? "could not keep it aside: " + error.message() : "kept it as " + aside.string()));
}

}  // namespace

std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file, std::string_view owner) {
  std::error_code error;
  // A failed check also returns false here, so it counts as a missing file and nothing is moved.
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) {
    KeepAside(file, owner, "cannot be read");
    return std::nullopt;
  }
  std::optional<nlohmann::json> root = engine::ParseJson(*text, file.string());
  if (!root || !root->is_object()) {
    // An empty root means the parse failed; a root that is there but is, say, the array [1,2]
    // parsed well and gets the other reason.
    KeepAside(file, owner, root ? "holds no JSON object" : "is not valid JSON");
    return std::nullopt;
  }
  return root;
}

}  // namespace sdk
