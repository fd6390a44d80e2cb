#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"
#include "engine/io/BrowserStorage.h"

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Makes the rename itself durable; a folder that cannot be synced only
// weakens the guarantee after a power cut, so it is not an error.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Read into a buffer of the file's size at once: a stream that grows as it
  // reads copies a music track of megabytes several times over.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  std::string bytes(error ? 0 : size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  if (in) {
    // It grew since its size was taken.
    std::ostringstream rest;
    rest << in.rdbuf();
    if (in.bad()) return std::nullopt;
    bytes += std::move(rest).str();
  }
  return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  std::string failure;
  if (WriteFileAtomically(file, bytes, failure)) return true;
  LogError(failure);
  return false;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& failure) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  ClearStaleTemporary(temp);
  std::string refused;
  const int fd = OpenRegularFileForWriting(temp, WriteMode::Replace, refused);
  if (fd < 0) {
    failure = "Cannot write " + temp.string() + ": " + refused;
    return false;
  }
  bool ok = WriteAllBytes(fd, bytes) && ::fsync(fd) == 0;
  std::string cause = ok ? std::string() : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    cause = ErrnoText();
  }
  if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    cause = ErrnoText();
  }
  if (!ok) {
    failure = "Cannot write " + file.string() + ": " + cause;
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  SyncFolder(file.parent_path());
  PersistDataFolder();
  return true;
}

}  // namespace engine
