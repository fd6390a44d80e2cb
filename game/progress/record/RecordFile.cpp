/*
 * Does the untyped file work beneath SaveToFile and LoadFromFile: it builds the path, moves raw
 * bytes, and renames a file that did not decode. Write and read failures come back as false or an
 * empty optional.
 */
#include "game/progress/record/RecordFile.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"

namespace MyUtils {

std::filesystem::path RecordPath(std::string_view fileName) {
  return engine::Application::PersistentDataPath().string() + "/" + std::string(fileName);
}

namespace detail {

bool WriteRecordFile(const std::string& bytes, std::string_view fileName) {
  const std::filesystem::path path = RecordPath(fileName);
  if (!engine::WriteFileAtomically(path, bytes)) return false;
  engine::Log("SaveToFile => url : " + path.string());
  return true;
}

std::optional<std::string> ReadRecordFile(std::string_view fileName) {
  const std::filesystem::path path = RecordPath(fileName);
  std::error_code error;
  // With the error code overload a failed check does not throw; it returns false, so the file
  // counts as missing.
  if (!std::filesystem::exists(path, error)) {
    engine::Log("File not found : " + std::string(fileName));
    return std::nullopt;
  }
  engine::Log("LoadFromFile => url : " + path.string());
  std::optional<std::string> bytes = engine::ReadWholeFile(path);
  if (!bytes) engine::LogError("Cannot read " + path.string());
  return bytes;
}

void SetAside(std::string_view fileName, const std::string& reason) {
  const std::filesystem::path path = RecordPath(fileName);
  std::filesystem::path aside = path;
  // Appends to the whole name, so "save.dat" becomes "save.dat.bad" in the same folder.
  aside += ".bad";
  std::error_code error;
  // Replaces an older ".bad" file; if the rename fails, the log line says why.
  std::filesystem::rename(path, aside, error);
  engine::LogError("LoadFromFile => " + path.string() + " holds no usable record (" + reason + "); " +
                   (error ? "could not keep it aside: " + error.message() : "kept as " + aside.string()));
}

}  // namespace detail
}  // namespace MyUtils
