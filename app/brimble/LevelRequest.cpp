/*
 * Turns the text of a level request into numbers, checks them against the loaded tables and starts
 * the level. Parse judges only the form, MissingFromTables needs the tables, and Start needs the
 * gameplay scene's controller.
 */
#include "LevelRequest.h"

#include <charconv>

#include "engine/base/Log.h"
#include "game/content/DataManager.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"

namespace {

// The whole text must be used up: "12" gives 12, while "", "3x", "+3" and numbers too large for
// int give nothing.
std::optional<int> WholeNumber(std::string_view digits) {
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LevelRequest> LevelRequest::Parse(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::optional<int> category = WholeNumber(text.substr(0, colon));
  std::optional<int> level = WholeNumber(text.substr(colon + 1));
  if (!category || !level || *category < 0 || *level < 1) return std::nullopt;
  return LevelRequest{*category, *level};
}

std::string LevelRequest::FormatProblem(const std::string& text) {
  if (Parse(text)) return {};
  return "expected CATEGORY:LEVEL (a category from 0, a level from 1), got \"" + text + "\"";
}

std::string LevelRequest::MissingFromTables() const {
  DataManager& tables = DataManager::Instance();
  const std::string asked = "--level " + std::to_string(category) + ":" + std::to_string(level) + ": ";
  const int categories = tables.GetTotalCategories();
  // Categories count from 0, so one equal to the total is already missing; levels count from 1, so
  // the last equals the total.
  if (category >= categories) {
    return asked + "there is no category " + std::to_string(category) + "; the tables have categories 0 to " +
           std::to_string(categories - 1);
  }
  const int levels = tables.GetTotalLevel(category);
  if (level > levels) {
    const std::string has = levels < 1 ? " has no levels" : " has levels 1 to " + std::to_string(levels);
    return asked + "category " + std::to_string(category) + has;
  }
  return {};
}

void LevelRequest::Start() const {
  if (!Brimble::instance) {
    engine::LogError("--level: the gameplay scene has no controller");
    return;
  }
  UserData& user = UserData::Instance();
  // Init takes no level, so the choice must be in the user record before the call.
  user.currentCategory = category;
  user.currentLevel = level;
  Brimble::instance->Init();
}
