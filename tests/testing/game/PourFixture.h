#pragma once
// A game whose tables hold the worked curve of the level design notes:
// thresholds 0.5, 0.7, 0.9, 1.0 at speeds 0.25, 0.2, 0.1, 0.05 (stretches of
// 2, 1, 2 and 2 s, so a 7 s pour fills exactly to the top), perfect window
// 0.99..1.05, bursting after 10 s. Level 2 is the same curve bursting after
// 3 s; level 1 pays 20 coins for its first three stars.
#include <filesystem>
#include <string>

#include "game/gameplay/PopupIngame.h"
#include "game/record/LevelInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"

namespace pour_fixture {

inline std::string MasterTable() {
  const char* columns =
      "ID\tStar0\tStar1\tStar2\tStar3\tSpeed0\tSpeed1\tSpeed2\tSpeed3\tDescription\tExtraX\tBallMaxTime\tName\tMinPerfe"
      "ct\tMaxPerfect\tRealID\tRewardCoin\tRewardWater\n";
  std::string curve = "\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\t\"Worked curve\"\t0\t";
  return std::string("Name\tRequireStars\tRequireCrowns\tComingSoon\nAll\t0\t0\t0\n") + columns + "0" + curve +
         "10\tPlaceholder\t0.99\t1.05\t0\t0\t0\n" + "1" + curve + "10\tCup\t0.99\t1.05\t1\t20\t0\n" + "2" + curve +
         "3\tJug\t0.99\t1.05\t2\t0\t0\n";
}

inline std::string CategoryTable() {
  return "Name\tRequireStars\tRequireCrowns\tComingSoon\nFirst\t0\t0\t0\nLevel\tRealID\n0\t0\n1\t1\n2\t2\n";
}

// The game with the fixture tables and a 200 × 300 pixel shape (3 world units high).
inline void AddContent(testing_support::GameHarness& game) {
  game.AddContent("Categories/Cat0000.tsv", MasterTable());
  game.AddContent("ABTest/Cat0000Easy.tsv", MasterTable());
  game.AddContent("Categories/Cat0001.tsv", CategoryTable());
  // The shipped chapters point at levels this master table does not have.
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::SourceDir() / "assets/Categories")) {
    const std::string name = entry.path().filename().string();
    if (name == "Cat0000.tsv" || name == "Cat0001.tsv") continue;
    game.AddContent("Categories/" + name, "Name\tRequireStars\tRequireCrowns\tComingSoon\nUnused\t0\t0\t1\n");
  }
  for (const char* level : {"lv_0001", "lv_0002"}) {
    game.AddPicture(std::string("Cat0000/") + level + "/" + level + "_shape", 200, 300);
  }
}

// The record of a player in the day's second session, so no daily reward
// comes over the screens.
inline void SkipDailyReward() {
  UserData& user = UserData::Instance();
  user.lastDate = UserData::GetNow();
  user.numSessionInDay = 1;
}

// Starts level `level` of category 1 the way the level screen does.
inline void StartLevel(testing_support::GameHarness& game, int level, bool tutorialCompleted = true) {
  UserData& user = UserData::Instance();
  user.tutorialCompleted = tutorialCompleted;
  user.currentCategory = 1;
  user.currentLevel = level;
  game.controller().Init();
  game.Frames(1);
}

inline const LevelInfo* Record(int level) { return UserData::Instance().GetLevelInfoByUID(10000 + level); }

}  // namespace pour_fixture
