/*
 * Opens files for writing only when they are regular, writes whole buffers to descriptors, and
 * clears odd things from temporary names.
 */
#include "engine/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

int OpenRegularFileForWriting(const std::filesystem::path& file, WriteMode mode, std::string& failure) {
  // Without O_NONBLOCK a FIFO blocks here; truncation waits until the file
  // is known to be regular.
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (mode == WriteMode::Append ? O_APPEND : 0);
  const int fd = ::open(file.c_str(), flags, 0644);
  if (fd < 0) {
    // A FIFO without a reader fails a non-blocking open with ENXIO.
    failure = errno == ENXIO ? "not a regular file" : std::strerror(errno);
    return -1;
  }
  struct stat status {};
  // Asks the open descriptor, not the name, so the answer holds for the very file that will be
  // written.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    failure = "not a regular file";
    ::close(fd);
    return -1;
  }
  // Setting only O_APPEND drops O_NONBLOCK, which was needed just for the open.
  if ((mode == WriteMode::Replace && ::ftruncate(fd, 0) != 0) || ::fcntl(fd, F_SETFL, flags & O_APPEND) != 0) {
    failure = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: after 4 of 10 bytes, the loop goes on with the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void ClearStaleTemporary(const std::filesystem::path& temp) {
  std::error_code error;
  // Does not follow links, so a link to a regular file still counts as a link and is removed, not
  // its target.
  const std::filesystem::file_status status = std::filesystem::symlink_status(temp, error);
  if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return;
  // remove() takes a folder only when it is empty.
  if (std::filesystem::remove(temp, error)) {
    LogWarning("Removed " + temp.string() + ", which was not a regular file, to write through it");
  }
}

}  // namespace engine
