#include "game/services/LogManager.h"

void LogManager::NumStarsByLevel(int /*levelId*/, int /*star*/) {}
void LogManager::StartLevel(int /*uid*/) {}
void LogManager::FinishLevel(int /*uid*/, int /*star*/, bool /*crown*/) {}
void LogManager::FinishTutorial() {}
void LogManager::ReasonQuitGame(std::string_view /*reason*/) {}
void LogManager::ReasonReturnGame(std::string_view /*reason*/) {}
void LogManager::PlayCountPVP() {}
void LogManager::UpdateUserProperty() {}
