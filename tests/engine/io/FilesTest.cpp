/*
 * Checks that engine::ReadWholeFile hands back the exact bytes of a file, and no value for a
 * missing path or a folder.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/TestSupport.h"

namespace {

TEST(Files, ReadWholeFileGivesEveryByteOrNothing) {
  testing_support::TempDir dir;
  std::string large(3 << 20, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
  // The explicit length 5 keeps the embedded NUL, where a plain C string would end; the \r\n would
  // expose newline translation.
  for (const std::string& content : {std::string(), std::string("a\0b\r\n", 5), large}) {
    testing_support::WriteFile(dir / "file.bin", content);
    const std::optional<std::string> read = engine::ReadWholeFile(dir / "file.bin");
    ASSERT_TRUE(read.has_value()) << content.size() << " bytes";
    EXPECT_TRUE(*read == content) << content.size() << " bytes, read " << read->size();
  }
  EXPECT_FALSE(engine::ReadWholeFile(dir / "missing.bin").has_value());
  EXPECT_FALSE(engine::ReadWholeFile(dir.path()).has_value()) << "a folder is no file";
}

}  // namespace
