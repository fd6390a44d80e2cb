#pragma once
// Plays a pour of every level of the given master tables on the real stage,
// headless, and measures how far the liquid a player sees strays from the
// fill the score counts, at every frame of the fill.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/content/LevelCheck.h"

// Largest gap allowed between the visible and the scored fill, as a fraction
// of the shape's height.
inline constexpr float VISIBLE_FILL_BOUND = 0.05f;

struct StageFillLevel {
  std::string table;
  int level = 0;
  std::string name;
  float worstGap = 0;  // over the whole fill
  float scoredAtWorst = 0;
  float visibleAtWorst = 0;
  bool measured = false;  // false: the stage never showed a fill

  bool Passed() const { return measured && worstGap <= VISIBLE_FILL_BOUND; }
};

// Every `parts`-th level of all masters, from the `part`-th (from 0): the
// slices separate runs pour side by side.
struct PourSlice {
  int part = 0;
  int parts = 1;
};

// `roots` are the resource roots (the tables, templates and pictures);
// `progress` is called after each level with the count done and the total.
std::vector<StageFillLevel> MeasureStageFills(const std::vector<std::filesystem::path>& roots,
                                              const std::vector<CheckedMaster>& masters, PourSlice slice,
                                              const std::function<void(int, int)>& progress);
