#pragma once
// Level tables for the selection screens, on the shipped level pictures and
// category icons:
//   category 1, open from the start: 16 levels; levels 3 and 6 hold a gift
//   category 2, 40 levels, for 10 stars
//   category 3, 8 levels, for 12 stars and 3 crowns
//   category 4, still to come, free
// Every further shipped category table is replaced by one more category to come.
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/game/PourFixture.h"

namespace selection_fixture {

inline constexpr const char* CATEGORIES = "Game/Canvas/Popups/Popup Categories";
inline constexpr const char* LEVELS = "Game/Canvas/Popups/Popup Levels";
inline constexpr int PICTURES = 16;  // shipped levels whose pictures the tables use
inline constexpr int GIFT_LEVELS[] = {3, 6};

inline std::string CategoryTable(const std::string& name, int stars, int crowns, bool comingSoon, int levels) {
  std::string table = "Name\tRequireStars\tRequireCrowns\tComingSoon\n" + name + "\t" + std::to_string(stars) + "\t" +
                      std::to_string(crowns) + "\t" + (comingSoon ? "1" : "0") + "\nLevel\tRealID\n0\t0\n";
  for (int n = 1; n <= levels; ++n) table += std::to_string(n) + "\t" + std::to_string((n - 1) % PICTURES + 1) + "\n";
  return table;
}

inline std::string MasterTable() {
  std::string table =
      "Name\tRequireStars\tRequireCrowns\tComingSoon\nAll\t0\t0\t0\n"
      "ID\tStar0\tStar1\tStar2\tStar3\tSpeed0\tSpeed1\tSpeed2\tSpeed3\tDescription\tExtraX\tBallMaxTime\tName\t"
      "MinPerfect\tMaxPerfect\tRealID\tRewardCoin\tRewardWater\n";
  for (int n = 0; n <= PICTURES; ++n) {
    const bool gift = n == GIFT_LEVELS[0] || n == GIFT_LEVELS[1];
    table += std::to_string(n) + "\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\t\"Level\"\t0\t10\tLevel\t0.99\t1.05\t" +
             std::to_string(n) + "\t" + (gift ? "20" : "0") + "\t0\n";
  }
  return table;
}

inline void AddContent(testing_support::GameHarness& game) {
  game.AddContent("Categories/Cat0000.tsv", MasterTable());
  game.AddContent("ABTest/Cat0000Easy.tsv", MasterTable());
  game.AddContent("Categories/Cat0001.tsv", CategoryTable("First", 0, 0, false, 16));
  game.AddContent("Categories/Cat0002.tsv", CategoryTable("Long", 10, 0, false, 40));
  game.AddContent("Categories/Cat0003.tsv", CategoryTable("Crowned", 12, 3, false, 8));
  game.AddContent("Categories/Cat0004.tsv", CategoryTable("Later", 0, 0, true, 0));
  for (const auto& shipped : std::filesystem::directory_iterator(testing_support::SourceDir() / "assets/Categories")) {
    const std::string name = shipped.path().stem().string();
    if (name > "Cat0004") game.AddContent("Categories/" + name + ".tsv", CategoryTable("Later", 0, 0, true, 0));
  }
}

// The game with these tables, started for a player past the tutorial in
// the day's second session, so no daily reward comes over the screens.
inline void Start(testing_support::GameHarness& game) {
  AddContent(game);
  game.Start();
  UserData::Instance().tutorialCompleted = true;
  pour_fixture::SkipDailyReward();
}

// Levels 1..count of the category passed with `stars` each, the first `crowns` of them with a crown.
inline void Pass(int category, int count, int stars, int crowns = 0) {
  for (int n = 1; n <= count; ++n) UserData::Instance().UpdateLevelInfo(category, n, stars, n <= crowns);
}

inline engine::GameObject* Find(testing_support::GameHarness& game, const std::string& path) {
  return game.world().scenes().activeScene().Find(path);
}

inline std::string Row(int category) {
  return std::string(CATEGORIES) + "/Scroll View/Viewport/Content/Category " + std::to_string(category);
}

inline std::string Cell(int level) {
  return std::string(LEVELS) + "/Scroll View/Viewport/Content/Level " + std::to_string(level);
}

// The centre, in screen pixels, of the part of a list's element that its viewport shows.
inline engine::Vec2 VisibleCentre(testing_support::GameHarness& game, const std::string& screen,
                                  const std::string& element) {
  auto corners = [&](const std::string& path) {
    return dynamic_cast<engine::RectTransform*>(Find(game, path)->transform())->GetWorldCorners();
  };
  const auto shown = corners(element), view = corners(screen + "/Scroll View/Viewport");
  const engine::Vec2 low{std::max(shown[0].x, view[0].x), std::max(shown[0].y, view[0].y)};
  const engine::Vec2 high{std::min(shown[2].x, view[2].x), std::min(shown[2].y, view[2].y)};
  return (low + high) * 0.5f;
}

// A finger that goes down at `from`, moves to `to` and comes up there, one frame each.
inline void Drag(testing_support::GameHarness& game, engine::Vec2 from, engine::Vec2 to) {
  engine::Input::NewFrame();
  engine::Input::InjectTouchDown(from);
  game.world().Step();
  engine::Input::NewFrame();
  engine::Input::InjectTouchMove(to);
  game.world().Step();
  engine::Input::NewFrame();
  engine::Input::InjectTouchUp();
  game.world().Step();
}

// The categories screen, settled: its unlocks played and the list scrolled.
inline void ShowCategories(testing_support::GameHarness& game) {
  game.controller().ShowPopup(Brimble::POPUP_CATEGORIES);
  game.Seconds(1.5f);
}

// The level grid of a category, settled: scrolled to its next level.
inline void ShowLevels(testing_support::GameHarness& game, int category) {
  UserData::Instance().currentCategory = category;
  game.controller().ShowPopup(Brimble::POPUP_LEVEL);
  game.Seconds(1);
}

}  // namespace selection_fixture
