#pragma once
// Save and load of bound records as MS-NRBF files in the data folder.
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
concept BoundRecord = requires { T::Binding(); };

// The persistent data folder joined with "/" and the file name.
std::filesystem::path RecordPath(std::string_view fileName);

namespace detail {
bool WriteRecordFile(const std::string& bytes, std::string_view fileName);
// The bytes of an existing file, logged as the load rules say; nothing when
// the file is missing or cannot be read.
std::optional<std::string> ReadRecordFile(std::string_view fileName);
// Moves a file that holds no usable record out of the way, with the reason.
void SetAside(std::string_view fileName, const std::string& reason);
}  // namespace detail

// Writes the record to the file, replacing it only once the whole new file
// is on disk. False (logged) when it cannot be written.
template <BoundRecord T>
bool SaveToFile(const T& record, std::string_view fileName) {
  return detail::WriteRecordFile(engine::nrbf::WriteRecord(record, RECORD_LIBRARY), fileName);
}

// Reads the file's record into `slot`. False, leaving `slot` as it was, when
// the file is missing, or cannot be read as a T: then it is kept aside as
// fileName + ".bad" and the reason is logged.
template <BoundRecord T>
bool LoadFromFile(std::unique_ptr<T>& slot, std::string_view fileName) {
  std::optional<std::string> bytes = detail::ReadRecordFile(fileName);
  if (!bytes) return false;
  auto record = engine::nrbf::ReadRecord<T>(*bytes);
  if (!record) {
    detail::SetAside(fileName, record.error().ToString());
    return false;
  }
  slot = std::move(record.value());
  return true;
}

}  // namespace MyUtils
