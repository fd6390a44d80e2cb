/*
 * Moves record bytes between memory and the data folder for the SaveToFile and LoadFromFile
 * templates. A failed read is sorted by what may happen to the file next: missing, unreadable and
 * left in place, or damaged and renamed aside. The caller uses that status to decide whether a
 * later save may write to the same name.
 */
#include "game/record/RecordFile.h"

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

std::optional<std::string> ReadRecordFile(std::string_view fileName, RecordLoad& status) {
  const std::filesystem::path path = RecordPath(fileName);
  std::error_code error;
  const std::filesystem::file_status kind = std::filesystem::status(path, error);
  if (!std::filesystem::exists(kind)) {
    engine::Log("File not found : " + std::string(fileName));
    status = RecordLoad::Missing;
    return std::nullopt;
  }
  engine::Log("LoadFromFile => url : " + path.string());
  if (!std::filesystem::is_regular_file(kind)) {
    engine::LogError("Cannot read " + path.string() + ": not a plain file; it is left as it is");
    status = RecordLoad::Unreadable;
    return std::nullopt;
  }
  // The size is checked before reading, so an oversized file is not pulled into memory. Exactly 64
  // MiB is still read, and when the size query fails the read is tried anyway.
  if (std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > MAX_RECORD_FILE_BYTES) {
    SetAside(fileName, std::to_string(size) + " bytes, far more than any record");
    status = RecordLoad::Damaged;
    return std::nullopt;
  }
  std::optional<std::string> bytes = engine::ReadWholeFile(path);
  if (!bytes) {
    engine::LogError("Cannot read " + path.string() + "; it is left as it is");
    status = RecordLoad::Unreadable;
  }
  return bytes;
}

void SetAside(std::string_view fileName, const std::string& reason) {
  const std::filesystem::path path = RecordPath(fileName);
  auto kept = [&](int age) {
    std::filesystem::path name = path;
    name += age == 0 ? ".bad" : ".bad." + std::to_string(age);
    return name;
  };
  // Earlier damaged files move one place down; the oldest is dropped.
  std::error_code error;
  // Runs from the oldest name down so that each file moves before its name is reused: ".bad.1" to
  // ".bad.2", then ".bad" to ".bad.1".
  for (int age = KEPT_DAMAGED_FILES - 1; age > 0; --age) {
    if (std::filesystem::exists(kept(age - 1), error)) std::filesystem::rename(kept(age - 1), kept(age), error);
  }
  // The call resets error, so the log below reports this move and not an earlier one.
  std::filesystem::rename(path, kept(0), error);
  engine::LogError("LoadFromFile => " + path.string() + " holds no usable record (" + reason + "); " +
                   (error ? "could not keep it aside: " + error.message() : "kept as " + kept(0).string()));
}

}  // namespace detail
}  // namespace MyUtils
