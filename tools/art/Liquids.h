#pragma once
// Liquid pictures "Water Item/water_NN" for the liquid shop, one per liquid
// id 1..LIQUID_COUNT: a glossy drop in the liquid's colour carrying the
// liquid's emblem.
#include <string_view>
#include <vector>

#include "tools/art/ArtJobs.h"
#include "tools/art/Color.h"
#include "tools/art/LiquidEmblems.h"

namespace art {

struct Liquid {
  int id;
  std::string_view image;  // the shop table's picture name
  std::string_view name;
  Rgba color;
  Emblem emblem;
};

inline constexpr int LIQUID_COUNT = 12;
const std::vector<Liquid>& Liquids();

std::vector<ArtJob> LiquidJobs();

}  // namespace art
