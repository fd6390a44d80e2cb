#pragma once
// The analytics events the game reports, by game moment, sent through
// AnalyticsManager. Nothing the game decides depends on them.
#include <string>
#include <string_view>

class LogManager {
 public:
  // An event without parameters; `num` is not sent.
  static void Log(std::string_view eventName, int num = 0);
  // The first finish of a level with that many stars. The catalogue has no
  // event for it, so it sends nothing.
  static void NumStarsByLevel(int levelId, int star);
  static void StartLevel(int uid);
  // `retry` is the level's start count in the record.
  static void FinishLevel(int uid, int star, bool crown, int retry);
  static void FinishTutorial();
  static void ReasonQuitGame(std::string_view reason);
  static void ReasonReturnGame(std::string_view reason);
  static void PlayPVP(bool isWin, int numPassed);
  static void PlayCountPVP();
  static void BuyRandomHand();
  static void UseHand(int handID);
  static void UpdateUserProperty();

  // A number with at least `digits` digits, zeros in front (5, 2 gives "05").
  static std::string Padded(int number, int digits);
};
