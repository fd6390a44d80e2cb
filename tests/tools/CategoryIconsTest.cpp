#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testing/TestSupport.h"
#include "tools/art/CategoryIcons.h"
#include "tools/art/LevelCatalog.h"
#include "tools/art/ShippedArt.h"

namespace art {
namespace {

std::vector<uint8_t> Pixels(Canvas& canvas) {
  const unsigned char* data = canvas.Data();
  return {data, data + static_cast<size_t>(canvas.Stride()) * canvas.Height()};
}

// The categories screen loads "CatNNNN/CatNNNN_icon" for every level table
// the game ships.
TEST(CategoryIcons, EveryShippedCategoryTableHasItsIcon) {
  std::set<std::string> painted;
  for (const ArtJob& job : CategoryIconJobs({}, CATEGORY_ICONS)) painted.insert(job.path);
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::SourceDir() / "assets/Categories")) {
    const std::string key = entry.path().stem().string();
    EXPECT_TRUE(painted.count(key + "/" + key + "_icon")) << entry.path();
    ++tables;
  }
  EXPECT_GT(tables, 1);
}

// A tile whose picture is not among the definitions falls back to the
// question mark; only the chapter still to come (the last) may show it.
TEST(CategoryIcons, EveryChapterShowsOneOfTheShippedPictures) {
  std::vector<std::string> errors;
  const auto levels = LoadLevelDefinitions(BRIMBLE_LEVEL_DEFINITIONS, SHIPPED_LEVELS, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  const auto withPictures = CategoryIconJobs(levels, CATEGORY_ICONS);
  const auto questionMarks = CategoryIconJobs({}, CATEGORY_ICONS);
  ASSERT_EQ(withPictures.size(), questionMarks.size());
  for (size_t i = 0; i < withPictures.size(); ++i) {
    const bool shown = Pixels(*withPictures[i].paint()) != Pixels(*questionMarks[i].paint());
    EXPECT_EQ(shown, i + 1 < withPictures.size()) << withPictures[i].path;
  }
}

}  // namespace
}  // namespace art
