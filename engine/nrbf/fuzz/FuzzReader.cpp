// Any bytes: the reader answers with a graph or an error, never a crash, a
// hang or an allocation the input cannot justify. What it reads must write
// out and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto read = engine::nrbf::Read(bytes);
  if (!read.ok()) {
    if (read.error().message.empty() ||
        (read.error().offset != engine::nrbf::Error::NO_OFFSET && read.error().offset > size)) {
      std::abort();
    }
    return 0;
  }
  if (read.value().streamSize > size) std::abort();
  const std::string once = engine::nrbf::Write(read.value());
  auto again = engine::nrbf::Read(once);
  if (!again.ok() || engine::nrbf::Write(again.value()) != once) std::abort();
  return 0;
}
