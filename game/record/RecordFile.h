#pragma once
// Save and load of bound records as MS-NRBF files in the data folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/nrbf/Binding.h"

namespace MyUtils {

// The code library named in the files' library record.
inline constexpr const char* RECORD_LIBRARY = "Brimble, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

template <class T>
concept BoundRecord = requires {
  T::Binding();
};

// The persistent data folder joined with "/" and the file name.
std::filesystem::path RecordPath(std::string_view fileName);

// Far above the largest record the game writes (every slot of every
// category filled is a few megabytes): a longer file is junk, refused unread.
inline constexpr std::uintmax_t MAX_RECORD_FILE_BYTES = 64u << 20;
// Damaged files kept aside: fileName + ".bad" (the newest), ".bad.1", ".bad.2".
inline constexpr int KEPT_DAMAGED_FILES = 3;

enum class RecordLoad {
  Loaded,
  Missing,
  Damaged,     // read and found no usable record: kept aside, may be replaced
  Unreadable,  // there but not readable (rights, not a plain file): must not be replaced
};

namespace detail {
bool WriteRecordFile(const std::string& bytes, std::string_view fileName);
// The bytes of an existing file, logged as the load rules say; nothing when
// the file is missing, cannot be read or is too long (`status` says which).
std::optional<std::string> ReadRecordFile(std::string_view fileName, RecordLoad& status);
// Moves a file that holds no usable record out of the way, with the reason.
void SetAside(std::string_view fileName, const std::string& reason);
}  // namespace detail

// Writes the record to the file, replacing it only once the whole new file
// is on disk. False (logged) when it cannot be written.
template <BoundRecord T>
bool SaveToFile(const T& record, std::string_view fileName) {
  return detail::WriteRecordFile(engine::nrbf::WriteRecord(record, RECORD_LIBRARY), fileName);
}

// Reads the file's record into `slot`; anything but Loaded leaves `slot` as
// it was. A file that holds no T is kept aside as fileName + ".bad" and the
// reason is logged.
template <BoundRecord T>
RecordLoad LoadFromFile(std::unique_ptr<T>& slot, std::string_view fileName) {
  RecordLoad status = RecordLoad::Loaded;
  std::optional<std::string> bytes = detail::ReadRecordFile(fileName, status);
  if (!bytes) return status;
  auto record = engine::nrbf::ReadRecord<T>(*bytes);
  if (!record) {
    detail::SetAside(fileName, record.error().ToString());
    return RecordLoad::Damaged;
  }
  slot = std::move(record.value());
  return RecordLoad::Loaded;
}

}  // namespace MyUtils
