/*
 * Loads LevelAsset objects from tables and pictures that the tests write themselves. A category
 * and level number lead through the category table to a realID; that number picks the row of the
 * master table and also names the sprite files. The tables must be written before an asset is
 * built, as its data can be read before LoadData, which then brings in the sprites.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "ContentFixture.h"
#include "engine/sprite/Sprite.h"
#include "game/content/LevelAsset.h"

namespace {

using content_test::CategoryTable;
using content_test::WorkedRow;

class LevelAssetTest : public content_test::ContentTest {
 protected:
  // The path comes without an extension. A failed ASSERT leaves just this helper, not the test
  // that called it.
  void WritePicture(std::string_view path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 200);
    auto file = assets_ / (std::string(path) + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_NE(stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4), 0);
  }

  // Levels 1 to 6 of the master table; level 5 is offset by 50 outline pixels.
  void WriteTables() {
    std::string master = content_test::Header("All");
    // Starting at 0 puts level n in row n after the header.
    for (int id = 0; id <= 6; ++id) {
      std::string row = WorkedRow(id);
      // The offset stands right before the ballMaxTime of 10, so this text finds the pair; 6 is
      // the length of the text replaced.
      if (id == 5) row.replace(row.find("\t0\t10\t"), 6, "\t50\t10\t");
      master += row + "\n";
    }
    Write("Categories/Cat0000", master);
    // Category 1 lists realIDs 5 and 6 as its levels 1 and 2.
    Write("Categories/Cat0001", CategoryTable("One", {5, 6}));
  }
};

TEST(LevelAssetPaths, SpritesAreNamedByRealIdWithAtLeastFourDigits) {
  struct Case {
    int realID;
    std::string_view suffix, path;
  } cases[] = {
      {5, "_shape", "Cat0000/lv_0005/lv_0005_shape"},       {12, "_outline", "Cat0000/lv_0012/lv_0012_outline"},
      {12, "_full2", "Cat0000/lv_0012/lv_0012_full2"},      {36, "_shadow", "Cat0000/lv_0036/lv_0036_shadow"},
      {12345, "_full1", "Cat0000/lv_12345/lv_12345_full1"},
  };
  // The number is padded to four digits but never cut, so 5 gives lv_0005 and 12345 gives
  // lv_12345.
  for (const auto& c : cases) EXPECT_EQ(LevelAsset::SpritePath(c.realID, c.suffix), c.path);
}

TEST_F(LevelAssetTest, LoadDataFindsTheSpritesOfTheRealIdAndDerivesTheOffset) {
  WriteTables();
  for (std::string_view suffix : {"_outline", "_shape", "_full1", "_full2", "_full3"}) {
    WritePicture("Cat0000/lv_0005/lv_0005" + std::string(suffix), 200, 100);
  }
  LevelAsset asset(1, 1);
  // Category 1, level 1 gives 10001, while category 0, level 3 in a later test gives 3.
  EXPECT_EQ(asset.uid, 10001);
  EXPECT_EQ(asset.Data().realID, 5);
  asset.LoadData();

  ASSERT_NE(asset.shapeSprite, nullptr);
  EXPECT_EQ(asset.shapeSprite->name(), "lv_0005_shape");
  ASSERT_NE(asset.outlineSprite, nullptr);
  EXPECT_EQ(asset.shadowSprite, nullptr);  // not drawn: empty, no error
  for (int star = 1; star <= LevelAsset::MAX_STARS; ++star) {
    ASSERT_NE(asset.GetFullSprite(star), nullptr);
    EXPECT_EQ(asset.GetFullSprite(star)->name(), "lv_0005_full" + std::to_string(star));
  }
  // 50 of the outline's 200 pixels; the outline is 2 world units wide.
  EXPECT_FLOAT_EQ(asset.GetExtraPoint(), 0.5f);
  EXPECT_EQ(asset.description, "A cup\nof tea");
  // LoadData fills the asset's own description, thresholds and speeds from the row.
  EXPECT_EQ(asset.percentStar, asset.Data().starPercent);
  EXPECT_EQ(asset.speedStar, asset.Data().starSpeed);
  EXPECT_FLOAT_EQ(asset.speedStar[3], 0.05f);
}

TEST_F(LevelAssetTest, WithoutAnOffsetOrWithoutPicturesTheShapeStaysCentred) {
  WriteTables();
  WritePicture("Cat0000/lv_0006/lv_0006_outline", 300, 300);
  LevelAsset centred(1, 2);
  centred.LoadData();
  ASSERT_NE(centred.outlineSprite, nullptr);
  // Level 2 of category 1 is realID 6, whose offset is 0.
  EXPECT_EQ(centred.GetExtraPoint(), 0);

  LevelAsset undrawn(1, 1);  // realID 5 has an offset but no pictures here
  undrawn.LoadData();
  EXPECT_EQ(undrawn.outlineSprite, nullptr);
  EXPECT_EQ(undrawn.GetFullSprite(3), nullptr);
  // With no outline there is no width to measure the offset of 50 pixels against, so it counts as
  // 0.
  EXPECT_EQ(undrawn.GetExtraPoint(), 0);
}

TEST_F(LevelAssetTest, RetargetingLooksTheLevelUpAgain) {
  WriteTables();
  LevelAsset asset(1, 2);
  EXPECT_EQ(asset.Data().realID, 6);
  asset.SetCatLv(0, 3);
  EXPECT_EQ(asset.uid, 3);
  EXPECT_EQ(asset.Data().realID, 3);
  // No picture was written for realID 3, and LoadShape tells so by null.
  EXPECT_EQ(asset.LoadShape(), nullptr);
}

TEST_F(LevelAssetTest, AMissingLevelReadsAsDefaults) {
  WriteTables();
  testing_support::LogCapture log;
  // Category 1 has two levels, so level 9 gets a row of defaults and a log line.
  LevelAsset asset(1, 9);
  asset.LoadData();
  EXPECT_EQ(asset.Data().realID, 0);
  EXPECT_EQ(asset.Data().name, "this");
  EXPECT_EQ(asset.outlineSprite, nullptr);
  EXPECT_TRUE(log.Contains("no level 9 in category 1"));
}

TEST_F(LevelAssetTest, ALevelKeptByItsUserOutlivesAReloadOfTheTables) {
  WriteTables();
  DataManager::Instance().InitCategories("easy");
  LevelAsset asset(1, 1);
  const LevelData& before = asset.Data();
  Write("Categories/Cat0001", CategoryTable("One", {2}));
  DataManager::Instance().InitCategories("hard");
  // The reference is read after the tables were loaded anew, so the asset has to keep its row
  // alive by itself. It is not read after SetCatLv, which moves the asset to another row.
  EXPECT_EQ(before.realID, 5);  // still the row it was given
  EXPECT_EQ(asset.Data().realID, 5);
  asset.SetCatLv(1, 1);
  EXPECT_EQ(asset.Data().realID, 2);
}

}  // namespace
