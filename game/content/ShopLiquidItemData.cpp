/*
 * Fills a liquid item from the cells of a table row, reading cells beyond the row's end as empty
 * text.
 */
#include "game/content/ShopLiquidItemData.h"

#include <charconv>

#include "game/content/TextTable.h"

namespace {

// The whole text must be a number: "12a" gives the fallback, as do empty and out-of-range texts.
int NumberOr(const std::string& text, int fallback) {
  int value = fallback;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

void ShopLiquidItemData::Init(const std::vector<std::string>& row) {
  auto cell = [&](std::size_t i) { return i < row.size() ? MyUtils::ParseString(row[i]) : std::string(); };
  id = NumberOr(cell(0), -1);
  name = cell(1);
  price = NumberOr(cell(2), -1);
  image = cell(3);
}
