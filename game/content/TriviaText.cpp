/*
 * Fills a trivia entry from chosen cells of a table row.
 */
#include "game/content/TriviaText.h"

#include <charconv>

#include "game/content/TextTable.h"

void TriviaText::Parse(const std::vector<std::string>& arr) {
  auto cell = [&](std::size_t i) { return i < arr.size() ? MyUtils::ParseString(arr[i]) : std::string(); };
  std::string id = cell(0);
  uid = -1;
  // Without leading digits uid stays -1; trailing text is ignored, so "12a" gives 12.
  std::from_chars(id.data(), id.data() + id.size(), uid);
  trivia = cell(3);
  name = cell(4);
}
