#pragma once
// Every analytics report of the game goes through here. Until the analytics
// services are connected the manager is not initialised and reports are
// dropped, as they are before the services report ready.
#include <string_view>

class AnalyticsManager {
 public:
  static AnalyticsManager& Instance();

  void OnButtonClick(std::string_view name);
  void OnStartLevel(std::string_view levelID, std::string_view gameMode, std::string_view difficult);
  void OnEndLevel(std::string_view levelID, std::string_view result, std::string_view gameMode,
                  std::string_view difficult);
  void OnLevelWin(std::string_view levelID, std::string_view gameMode, std::string_view difficult);
  void OnLevelLose(std::string_view levelID, std::string_view gameMode, std::string_view difficult);

  bool isInited = false;
};
