#include "game/services/LogManager.h"

void LogManager::NumStarsByLevel(int /*levelId*/, int /*star*/) {}
