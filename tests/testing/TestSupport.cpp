/*
 * Implements the scratch folders, the log capture and the file helpers. TempDir and LogCapture tie
 * a resource to an object's lifetime: what the constructor creates or registers, the destructor
 * takes back.
 */
#include "testing/TestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
  std::random_device random;
  auto base = std::filesystem::temp_directory_path();
  // Draws again while the name is taken, so a leftover folder isn't reused.
  do {
    path_ = base / ("brimble-test-" + std::to_string(random()));
  } while (std::filesystem::exists(path_));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The overload with an error code reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

// The sink holds `this`, so it must be removed before the object goes.
LogCapture::LogCapture()
    : sinkId_(engine::AddLogSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() { engine::RemoveLogSink(sinkId_); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::filesystem::path SourceDir() { return BRIMBLE_SOURCE_DIR; }
std::filesystem::path FixtureDir() { return BRIMBLE_FIXTURE_DIR; }

void WriteFile(const std::filesystem::path& path, std::string_view content) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line endings as given, so ReadFile returns the same bytes.
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_support
