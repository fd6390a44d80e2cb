#include "game/services/AnalyticsManager.h"

AnalyticsManager& AnalyticsManager::Instance() {
  static AnalyticsManager instance;
  return instance;
}

void AnalyticsManager::OnButtonClick(std::string_view) {}
void AnalyticsManager::OnStartLevel(std::string_view, std::string_view, std::string_view) {}
void AnalyticsManager::OnEndLevel(std::string_view, std::string_view, std::string_view, std::string_view) {}
void AnalyticsManager::OnLevelWin(std::string_view, std::string_view, std::string_view) {}
void AnalyticsManager::OnLevelLose(std::string_view, std::string_view, std::string_view) {}
