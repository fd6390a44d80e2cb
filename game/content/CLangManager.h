#pragma once
// The captions in the player's language, by text id ("TXT_STAR_1"), from the
// language table "ContentText": one row per key, one column per language.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CLangManager {
 public:
  static constexpr std::string_view LANGUAGES_FN = "ContentText";

  // Created on first use, which reads the table.
  static CLangManager& Instance();
  // Drops the table; the next Instance() reads it again from the current resources.
  static void ResetInstance();

  // The key itself when the table has no such key, or its row no cell for
  // the current language (logged once per key).
  std::string GetText(std::string_view key);
  int GetCurrentLanguage() const;

  // Each row by its key; cell 0 is the key.
  std::map<std::string, std::vector<std::string>, std::less<>> langDic;

 private:
  CLangManager() = default;
  void Init();

  std::map<std::string, bool, std::less<>> reportedShortRows;
};
