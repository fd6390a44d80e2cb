/*
 * Opens a zip archive from memory with libzip, lists its entries up front and inflates one entry
 * per Read. The archive handle reads straight from the caller's bytes, and an index means the same
 * in libzip, in entries_ and in firstByName_.
 */
#include "engine/io/ZipReader.h"

#include <sys/stat.h>
#include <zip.h>

namespace engine {
namespace {

constexpr std::size_t READ_CHUNK = 64 << 10;

std::string ErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  // Released after the copy, as the text belongs to the error.
  zip_error_fini(error);
  return text;
}

bool IsUnixLink(zip* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  // Unix tools keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, which is mode
  // 0777 with the link type.
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

}  // namespace

std::unique_ptr<ZipReader> ZipReader::Open(std::string_view bytes, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  if (!source) {
    error = ErrorText(&zipError);
    return nullptr;
  }
  zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (!archive) {
    // A failed open leaves the source to its creator; after a successful one the archive owns it.
    zip_source_free(source);
    error = ErrorText(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  // From here the reader owns the archive, so an early return closes it.
  std::unique_ptr<ZipReader> reader(new ZipReader(archive));
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
      error = "entry " + std::to_string(i) + " cannot be read: " + zip_strerror(archive);
      return nullptr;
    }
    reader->entries_.push_back(Entry{
        .name = stat.name,
        .size = stat.size,
        .link = IsUnixLink(archive, i),
        .encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE,
    });
    reader->firstByName_.emplace(stat.name, static_cast<std::size_t>(i));
  }
  return reader;
}

ZipReader::ZipReader(zip* archive) : archive_(archive) {}

ZipReader::~ZipReader() { zip_discard(archive_); }

std::optional<std::size_t> ZipReader::Find(std::string_view name) const {
  auto it = firstByName_.find(name);
  if (it == firstByName_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> ZipReader::Read(std::size_t index, std::string& error) const {
  const Entry& entry = entries_.at(index);
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) {
    error = "entry \"" + entry.name + "\" cannot be opened: " + zip_strerror(archive_);
    return std::nullopt;
  }
  // One chunk past the stated size is enough to tell that an entry lies about it.
  std::string bytes, problem;
  std::string chunk(READ_CHUNK, '\0');
  zip_int64_t got = 0;
  // The test is <= so that an entry of the right length gets one more read, which returns 0 at the
  // end and lets libzip check the CRC. With 10 stated bytes, the loop stops once 11 or more are
  // held.
  while (bytes.size() <= entry.size && (got = zip_fread(file, chunk.data(), chunk.size())) > 0) {
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  if (got < 0) {
    problem = "entry \"" + entry.name + "\" is damaged: " + zip_file_strerror(file);
  } else if (bytes.size() != entry.size) {
    problem = "entry \"" + entry.name + "\" holds " + (bytes.size() > entry.size ? "more" : "fewer") +
              " bytes than the " + std::to_string(entry.size) + " it states";
  }
  zip_fclose(file);
  if (!problem.empty()) {
    error = std::move(problem);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
