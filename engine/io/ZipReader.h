#pragma once
// A zip archive held in memory, read without trusting it: every entry's
// bytes are checked against its stated size and CRC as they are read.
// Policy (which names, how large) is the caller's.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

class ZipReader {
 public:
  struct Entry {
    std::string name;        // as stored, unchecked
    std::uint64_t size = 0;  // uncompressed, as stated by the archive
    bool link = false;       // a symbolic link made by a Unix zip tool
    bool encrypted = false;
  };

  // The archive in `bytes`, which must outlive the reader; nothing and `error`
  // when it is not a whole, consistent zip archive (cut short, entries that
  // overlap, a name given twice).
  static std::unique_ptr<ZipReader> Open(std::string_view bytes, std::string& error);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  // The index of the entry of that name.
  std::optional<std::size_t> Find(std::string_view name) const;
  // The entry's bytes; nothing and `error` when they cannot be inflated, run
  // past the stated size or fail their CRC.
  std::optional<std::string> Read(std::size_t index, std::string& error) const;

 private:
  explicit ZipReader(zip* archive);

  zip* archive_;
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> firstByName_;
};

}  // namespace engine
