// Every input kept for a fuzz target, its seeds and the inputs that once
// crashed or hung its reader, goes through the target's entry again. A crash
// ends the test under the sanitizers; an exception out of a reader fails it.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <ostream>

#include "fuzz/FuzzEntries.h"
#include "testing/TestSupport.h"

namespace {

std::vector<std::filesystem::path> KeptInputs(const FuzzEntry& entry) {
  std::vector<std::filesystem::path> inputs;
  for (const std::string& folder : entry.folders) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      if (file.is_regular_file()) inputs.push_back(file.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace

void PrintTo(const FuzzEntry& entry, std::ostream* out) { *out << entry.name; }

namespace {

class FuzzCorpusTest : public ::testing::TestWithParam<FuzzEntry> {};

TEST_P(FuzzCorpusTest, EveryKeptInputReadsWithoutACrash) {
  const FuzzEntry& entry = GetParam();
  const std::vector<std::filesystem::path> inputs = KeptInputs(entry);
  ASSERT_FALSE(inputs.empty()) << entry.name << " has no seeds";
  for (const std::filesystem::path& input : inputs) {
    const std::string bytes = testing_support::ReadFile(input);
    try {
      EXPECT_EQ(entry.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0) << input;
    } catch (const std::exception& error) {
      ADD_FAILURE() << input << " threw out of the reader: " << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest, ::testing::ValuesIn(FuzzEntries()),
                         [](const ::testing::TestParamInfo<FuzzEntry>& info) { return info.param.name; });

}  // namespace
