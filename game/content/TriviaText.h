#pragma once
// One row of the trivia table: a fact shown with the level whose realID is uid.
#include <string>
#include <vector>

class TriviaText {
 public:
  TriviaText() = default;
  explicit TriviaText(const std::vector<std::string>& arr) { Parse(arr); }
  // Cells 0 (uid), 3 (trivia) and 4 (name); a missing cell reads as empty.
  void Parse(const std::vector<std::string>& arr);

  int uid = 0;
  std::string trivia;
  std::string name;
};
