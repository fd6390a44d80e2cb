#pragma once
// "--level C:L": start level L of category C as soon as the scene is up.
#include <optional>
#include <string>
#include <string_view>

struct LevelRequest {
  int category = 0;
  int level = 0;

  // "C:L" with a category from 0 and a level from 1; nothing otherwise.
  static std::optional<LevelRequest> Parse(std::string_view text);
  // For the command line: what is wrong with the text, or an empty text.
  static std::string FormatProblem(const std::string& text);

  // What keeps the loaded level tables from starting it, or an empty text.
  std::string MissingFromTables() const;
  // Through the game controller, as the level grid does.
  void Start() const;
};
