/*
 * Turns game moments into named analytics events and hands them to AnalyticsManager's single
 * instance. Events without parameters go through Log, with any detail written into the name
 * itself, while level starts and finishes carry theirs as text parameters. The class keeps no
 * state, so its calls need no order among themselves.
 */
#include "game/services/LogManager.h"

#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"

void LogManager::Log(std::string_view eventName, int /*num*/) { AnalyticsManager::Instance().LogEvent(eventName); }

void LogManager::NumStarsByLevel(int /*levelId*/, int /*star*/) {}

void LogManager::StartLevel(int uid) {
  AnalyticsManager::Instance().LogEvent("start_level", {{"uid", std::to_string(uid)}});
}

void LogManager::FinishLevel(int uid, int star, bool crown, int retry) {
  AnalyticsManager::Instance().LogEvent("finish_level", {{"uid", std::to_string(uid)},
                                                         {"star", std::to_string(star)},
                                                         {"crown", crown ? "1" : "0"},
                                                         {"retry", std::to_string(retry)}});
}

void LogManager::FinishTutorial() { Log("FinishTutorial"); }

void LogManager::ReasonQuitGame(std::string_view reason) { Log("ReasonQuitGame:" + std::string(reason)); }

void LogManager::ReasonReturnGame(std::string_view reason) { Log("ReasonReturnGame:" + std::string(reason)); }

void LogManager::PlayPVP(bool isWin, int numPassed) {
  // A win with 7 passed is sent as "PlayPVP:Win:Passed07Lv".
  Log(std::string(isWin ? "PlayPVP:Win:Passed" : "PlayPVP:Lose:Passed") + Padded(numPassed, 2) + "Lv");
}

void LogManager::PlayCountPVP() { Log("Sessions:PVP"); }

void LogManager::BuyRandomHand() { Log("ShopHand:BuyRandomHand"); }

void LogManager::UseHand(int handID) { Log("ShopHand:UseHand:Hand" + Padded(handID, 3)); }

void LogManager::UpdateUserProperty() {
  UserData& user = UserData::Instance();
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.SetUserProperty("filterByLevels", user.FilterByLevels());
  // Packs category and level into one number. Levels must stay below the factor, or two levels
  // would share a uid.
  const int uid = user.currentCategory * UserData::LEVEL_UID_FACTOR + user.currentLevel;
  analytics.SetUserProperty("latest_finished_level", std::to_string(uid));
}

std::string LogManager::Padded(int number, int digits) {
  std::string text = std::to_string(number);
  // Negative numbers stay unpadded, since the zeros would land before the minus sign. Longer
  // numbers are never cut: 123 with two digits stays "123".
  if (number >= 0 && static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}
