/*
 * Checks how bundles are built, imported into a cache and searched by Resources. The fixture
 * writes shipped files to a temporary folder and points Resources at it. Tests import bundles
 * through the cache, install them with SetBundles and load assets by path. The BundleBuilder tests
 * need no fixture: they check which paths are accepted and that equal content gives equal bytes.
 */
#include "engine/io/AssetBundle.h"

#include <gtest/gtest.h>

#include "BundleTesting.h"
#include "engine/io/BundleCache.h"
#include "testing/TestSupport.h"

namespace {

using bundle_testing::Assets;
using bundle_testing::BuildBundle;
using engine::AssetBundle;
using engine::BundleBuilder;
using engine::Resources;
using engine::TextAsset;

class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteFile(shipped / "Categories/Cat0009.tsv", "shipped 9");
    testing_support::WriteFile(shipped / "Categories/Cat0001.tsv", "shipped 1");
    Resources::SetRoots({shipped.path()});
  }
  // Roots and bundles are shared by the whole process. They are put back here, before the
  // fixture's members are destroyed and the temporary folders go with them.
  void TearDown() override {
    Resources::SetBundles({});
    Resources::SetRoots(savedRoots);
  }

  // Imports with the matching digest and size, so a failure here comes from something else. The
  // check inside is not fatal and the result may be null, so callers assert on it before use.
  std::shared_ptr<AssetBundle> Imported(const std::string& name, const Assets& assets) {
    std::string file = BuildBundle(name, assets);
    engine::BundleCache::Imported imported = cache.Import(file, engine::Md5::Of(file), file.size());
    EXPECT_TRUE(imported.bundle) << imported.error;
    return imported.bundle;
  }

  // Read while the fixture is constructed, which is before SetUp replaces the roots.
  std::vector<std::filesystem::path> savedRoots = Resources::Roots();
  testing_support::TempDir shipped;
  testing_support::TempDir data;
  // Declared after the data folder because its path is derived from it.
  engine::BundleCache cache{data / "bundles"};
};

// The bundle named "b" is listed before "a" and both contain the Easy table. The text from "b"
// must win, so the order of the list decides and not the order of the names.
TEST_F(AssetBundleTest, BundlesAreSearchedInOrderBeforeTheShippedResources) {
  auto first = Imported("b", {{"Categories/Cat0009.tsv", "from b"}, {"ABTest/Cat0000Easy.tsv", "easy from b"}});
  auto second = Imported("a", {{"ABTest/Cat0000Easy.tsv", "easy from a"}, {"ABTest/Cat0000Hard.tsv", "hard"}});
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->version(), second->version());
  Resources::SetBundles({first, second});

  // Load takes the path without its extension, and the asset's name is the last part of that path.
  auto table = Resources::Load<TextAsset>("Categories/Cat0009");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->text, "from b");
  EXPECT_EQ(table->name, "Cat0009");
  EXPECT_EQ(Resources::Load<TextAsset>("ABTest/Cat0000Easy")->text, "easy from b");
  EXPECT_EQ(Resources::Load<TextAsset>("ABTest/Cat0000Hard")->text, "hard");
  EXPECT_EQ(Resources::Load<TextAsset>("Categories/Cat0001")->text, "shipped 1");

  // Without bundles the shipped table shows through again, and an asset that existed only in a
  // bundle loads as null.
  Resources::SetBundles({});
  EXPECT_EQ(Resources::Load<TextAsset>("Categories/Cat0009")->text, "shipped 9");
  EXPECT_FALSE(Resources::Load<TextAsset>("ABTest/Cat0000Hard"));
}

// The assets are added out of order and one is an image. Paths must come back sorted, and loading
// by type must skip the image.
TEST_F(AssetBundleTest, LoadsAllAssetsOfAType) {
  auto bundle = Imported("levels", {{"Categories/Cat0002.tsv", "two"},
                                    {"Cat0000/lv_0012/lv_0012_outline.png", "not a text"},
                                    {"Categories/Cat0001.tsv", "one"}});
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "levels");
  EXPECT_EQ(bundle->assetPaths(), (std::vector<std::string>{"Cat0000/lv_0012/lv_0012_outline.png",
                                                            "Categories/Cat0001.tsv", "Categories/Cat0002.tsv"}));
  std::vector<std::string> names;
  for (const auto& text : bundle->LoadAllAssets<TextAsset>()) names.push_back(text->name + "=" + text->text);
  EXPECT_EQ(names, (std::vector<std::string>{"Cat0001=one", "Cat0002=two"}));
}

// A bundle is identified by the digest of its bytes, so the order in which assets are added must
// not reach the output.
TEST_F(AssetBundleTest, SameAssetsBuildTheSameBundle) {
  Assets assets{{"Categories/Cat0001.tsv", "one"}, {"Popups/Popup Ingame.json", "{}"}};
  Assets reordered{assets[1], assets[0]};
  EXPECT_EQ(BuildBundle("levels", assets), BuildBundle("levels", reordered));
}

// The list covers a missing extension, a step to the parent folder, an absolute path, a drive
// letter, an empty folder name, a backslash and a name that is nothing but an extension. A new
// builder for each path keeps the cases apart.
TEST(BundleBuilderTest, RefusesPathsThatAreNotAssetPaths) {
  for (const char* path : {"Categories/Cat0001", "../Cat0001.tsv", "/etc/Cat0001.tsv", "C:/Cat0001.tsv",
                           "Categories//Cat0001.tsv", "Categories\\Cat0001.tsv", "Categories/.tsv", ""}) {
    BundleBuilder builder("levels");
    std::string error;
    EXPECT_FALSE(builder.Add(path, "x", error)) << path;
    EXPECT_NE(error.find("not a resource path"), std::string::npos) << error;
  }
}

// The asset name joins the parts of the path with dots, so a.b/c.tsv and a/b.c.tsv both become
// a.b.c.tsv. The second has to be refused, as the two could not be told apart in the bundle.
TEST(BundleBuilderTest, RefusesTwoPathsWithOneAssetName) {
  BundleBuilder builder("levels");
  std::string error;
  ASSERT_TRUE(builder.Add("a.b/c.tsv", "x", error));
  EXPECT_FALSE(builder.Add("a/b.c.tsv", "y", error));
  EXPECT_NE(error.find("same asset name a.b.c.tsv"), std::string::npos) << error;
}

TEST(BundleBuilderTest, BuildsFromAFolderByRelativePaths) {
  testing_support::TempDir folder;
  testing_support::WriteFile(folder / "Categories/Cat0001.tsv", "one");
  testing_support::WriteFile(folder / "Popup Main Menu.json", "{}");
  BundleBuilder fromFolder("levels");
  std::string error;
  ASSERT_TRUE(fromFolder.AddFolder(folder.path(), error)) << error;
  // Equal to a bundle built from the bare relative paths, so nothing of the temporary folder's own
  // path may end up in it.
  EXPECT_EQ(fromFolder.Build(error),
            BuildBundle("levels", {{"Categories/Cat0001.tsv", "one"}, {"Popup Main Menu.json", "{}"}}));
  EXPECT_FALSE(BundleBuilder("empty").Build(error));
}

}  // namespace
