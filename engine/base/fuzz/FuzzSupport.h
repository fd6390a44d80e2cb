#pragma once
// What the fuzz entries share: a quiet log, so that millions of runs do not
// spend their time writing lines and the fuzzer's own stay readable, the
// shipped resources, and a scratch folder of the process's own for the
// readers that take files.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace fuzz {

// BRIMBLE_FUZZ_LOG=1 keeps the log on, to see what a replayed input did.
inline void QuietLog() {
  static const bool quiet = [] {
    const char* keep = std::getenv("BRIMBLE_FUZZ_LOG");
    engine::SetLogToStderr(keep != nullptr && std::string_view(keep) == "1");
    return true;
  }();
  (void)quiet;
}

// The shipped resources, which content may name (controllers, sprites).
inline std::filesystem::path ShippedAssets() { return std::filesystem::path(BRIMBLE_SOURCE_DIR) / "assets"; }

// Created empty on the first call, removed when the process ends.
inline const std::filesystem::path& ScratchFolder() {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("brimble-fuzz-" + std::to_string(::getpid()));
    Folder() {
      std::filesystem::remove_all(path);
      std::filesystem::create_directories(path);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

// The input as a file of that name in the scratch folder.
inline std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes) {
  std::filesystem::path file = ScratchFolder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
