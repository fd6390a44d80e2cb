#pragma once
// The analytics events the game reports, by game moment. They reach no
// service until one is attached, and nothing the game decides depends on them.
#include <string_view>

class LogManager {
 public:
  // The first finish of a level with that many stars.
  static void NumStarsByLevel(int levelId, int star);
  static void StartLevel(int uid);
  static void FinishLevel(int uid, int star, bool crown);
  static void FinishTutorial();
  static void ReasonQuitGame(std::string_view reason);
  static void ReasonReturnGame(std::string_view reason);
  static void PlayCountPVP();
  static void UpdateUserProperty();
};
