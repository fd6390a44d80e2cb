#pragma once
// Level tables in a scratch resource folder, with a fresh catalogue and player
// record folder for every test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "game/content/DataManager.h"
#include "game/record/UserData.h"
#include "testing/TestSupport.h"

namespace content_test {

// The worked curve: thresholds 0.5 0.7 0.9 1.0, speeds 0.25 0.2 0.1 0.05,
// perfect 0.99 to 1.05, bursting after 10 s. Stretch times 2, 1, 2, 2.
inline std::string WorkedRow(int id, int realID = -1) {
  return std::to_string(id) +
         "\t0.5\t0.7\t0.9\t1.0\t0.25\t0.2\t0.1\t0.05\t\"A cup\\nof tea\"\t0\t10\tCup\t0.99\t1.05\t" +
         std::to_string(realID < 0 ? id : realID) + "\t0\t0";
}

inline std::string Header(std::string_view name, int stars = 0, int crowns = 0, int comingSoon = 0) {
  return "Name\tStars\tCrowns\tSoon\n" + std::string(name) + "\t" + std::to_string(stars) + "\t" +
         std::to_string(crowns) + "\t" + std::to_string(comingSoon) + "\nID\tCells\n";
}

// A master table of `levels` worked rows (plus the placeholder row 0).
inline std::string MasterTable(int levels) {
  std::string text = Header("All");
  for (int id = 0; id <= levels; ++id) text += WorkedRow(id) + "\n";
  return text;
}

// A category table listing these realIDs as levels 1, 2, ...
inline std::string CategoryTable(std::string_view name, std::initializer_list<int> realIDs, int stars = 0) {
  std::string text = Header(name, stars) + "0\t0\n";
  int level = 1;
  for (int realID : realIDs) text += std::to_string(level++) + "\t" + std::to_string(realID) + "\n";
  return text;
}

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(data_.path());
    engine::Resources::SetRoots({assets_.path()});
    UserData::ResetInstance();  // a fresh record in the empty data folder
    DataManager::ResetInstance();
  }
  void TearDown() override {
    DataManager::ResetInstance();
    UserData::ResetInstance();
    engine::Resources::SetRoots({testing_support::SourceDir() / "assets"});
  }

  // `path` is a resource path without extension ("Categories/Cat0000").
  void Write(std::string_view path, std::string_view text) {
    testing_support::WriteFile(assets_ / (std::string(path) + ".tsv"), text);
    engine::Resources::UnloadAll();
  }

  testing_support::TempDir assets_;
  testing_support::TempDir data_;
};

}  // namespace content_test
