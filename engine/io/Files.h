#pragma once
// Whole-file reads and crash-safe whole-file writes for the data folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Read bytes as the unsigned bytes decoders take.
inline std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Replaces the file so that a reader sees either the old or the new content,
// never a mix, even when the process dies midway: the bytes go to a temporary
// file in the same folder, are flushed to disk, then renamed over the target.
// Failures are logged with the path; false means the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
// The same without the log line, for work off the main thread: on failure
// `failure` says what went wrong.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& failure);

}  // namespace engine
