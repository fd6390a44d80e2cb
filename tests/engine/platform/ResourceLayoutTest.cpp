/*
 * Checks how the resource folder is found from the executable's folder, and which content roots
 * follow from it. Candidates lists the possible folders in order of preference, Find picks the
 * first that fits what is on disk, and Roots turns the result plus any overrides into an ordered
 * list.
 */
#include "engine/platform/ResourceLayout.h"

#include <gtest/gtest.h>

#include "testing/TestSupport.h"

namespace {

using engine::ResourceLayout;
using std::filesystem::path;

void MakeFolder(const path& folder) { std::filesystem::create_directories(folder); }

// One temporary folder is filled step by step: with no assets Find gives nothopt, then the build
// tree matches, and once share/brimble/assets exists too it wins over the build tree.
TEST(ResourceLayout, InstalledPrefixComesBeforeABuildTree) {
  testing_support::TempDir prefix;
  MakeFolder(prefix / "bin");
  EXPECT_EQ(ResourceLayout::Find(prefix / "bin/", "brimble"), std::nullopt) << "no assets anywhere";

  MakeFolder(prefix / "assets");
  EXPECT_EQ(ResourceLayout::Find(prefix / "bin/", "brimble"), prefix.path()) << "a build tree";

  MakeFolder(prefix / "share/brimble/assets");
  EXPECT_EQ(ResourceLayout::Find(prefix / "bin/", "brimble"), prefix / "share/brimble");
  EXPECT_EQ(ResourceLayout::Find(prefix / "bin", "brimble"), prefix / "share/brimble") << "with or without the slash";
}

TEST(ResourceLayout, OnlyFoldersNextToTheExecutableAreCandidates) {
  EXPECT_EQ(ResourceLayout::Candidates("/opt/game/bin/", "brimble"),
            (std::vector<path>{"/opt/game/share/brimble", "/opt/game"}));
  // The path is normalised before its parent is taken, so "bin/../bin" gives the same candidates
  // as "bin/".
  EXPECT_EQ(ResourceLayout::Candidates("/opt/game/bin/../bin", "brimble"),
            (std::vector<path>{"/opt/game/share/brimble", "/opt/game"}));
}

TEST(ResourceLayout, AnOverrideReplacesTheShippedAssetsButNotTheGeneratedContent) {
  const path layout = "/usr/share/brimble";
  EXPECT_EQ(ResourceLayout::Roots(layout, {}),
            (std::vector<path>{"/usr/share/brimble/assets", "/usr/share/brimble/generated"}));
  const std::vector<path> mine{"/home/me/assets", "/home/me/more"};
  EXPECT_EQ(ResourceLayout::Roots(layout, mine),
            (std::vector<path>{"/home/me/assets", "/home/me/more", "/usr/share/brimble/generated"}));
  // Without a layout there is no generated folder to append, so the overrides stand alone.
  EXPECT_EQ(ResourceLayout::Roots(std::nullopt, mine), mine);
  EXPECT_TRUE(ResourceLayout::Roots(std::nullopt, {}).empty());
}

}  // namespace
