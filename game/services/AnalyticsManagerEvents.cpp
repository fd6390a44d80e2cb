// The game moments the manager turns into events: buttons, levels, ads.
#include <charconv>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/clients/analytics/SecondAnalyticsClient.h"

namespace {

// The PlayerPrefs key of a level's retry count: level "12" is kept under "Level12". OnStartLevel
// writes it and StoredRetry reads it, so both must build it here.
std::string LevelKey(std::string_view levelID) { return "Level" + std::string(levelID); }

// The shortest text that reads back as the same number ("2", "3.5").
std::string NumberText(double number) {
  // The shortest form of a double needs at most 24 characters, so 32 hold any value. std::to_chars
  // writes no terminating null, which is why the string is cut at the returned end.
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, number);
  return std::string(text, end);
}

// Saves at once instead of leaving the value to a later save, so a count isn't lost if the app is
// killed right after the event.
void StoreCounter(std::string_view key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

}  // namespace

// The retry number of the latest start, as OnStartLevel stored it; 0 for a level that has no
// stored start.
int AnalyticsManager::StoredRetry(std::string_view levelID) const {
  return engine::PlayerPrefs::GetInt(LevelKey(levelID), 0);
}

void AnalyticsManager::OnButtonClick(std::string_view name) {
  LogEvent("button_click", {{"ui_name", std::string(name)}});
}

// Opens a level attempt: the start time and the action count set here are what OnIngameAction and
// OnEndLevel measure against, so this has to run before them.
void AnalyticsManager::OnStartLevel(std::string_view levelID, std::string_view gameMode, std::string_view difficult) {
  lastPlay = engine::Time::realtimeAsDouble();
  countAction = 0;
  const std::string key = LevelKey(levelID);
  // The default of -1 makes the first start number 0. With 0 stored, the next start sends and
  // stores 1, so the number counts repeats, not starts.
  const int retry = engine::PlayerPrefs::GetInt(key, -1) + 1;
  LogEvent("level_start", {{"level_id", std::string(levelID)},
                           {"level_retry", std::to_string(retry)},
                           {"game_mode", std::string(gameMode)},
                           {"difficult", std::string(difficult)}});
  // From here on StoredRetry returns this attempt's number, so the action, win, lose and end
  // events carry the same level_retry as level_start.
  StoreCounter(key, retry);
  // Raised in memory only; OnEndLevel stores the total and sends it as a user property.
  gameCount += 1;
  // The second client is optional. Without it the level is still reported through LogEvent.
  if (second_) second_->LogProgressionEvent(sdk::ProgressionStatus::Started, MAIN_ENVIRONMENT, levelID);
}

void AnalyticsManager::OnIngameAction(std::string_view levelID, std::string_view action) {
  // Counted before the event is built, so the first action of an attempt has index 1: the action
  // "pour" is sent as "pour_1", the next one as "pour_2".
  countAction += 1;
  const sdk::AnalyticsParameter parameters[] = {
      {"level_id", std::string(levelID)},
      {"level_retry", std::to_string(StoredRetry(levelID))},
      {"ingame_duration", engine::Time::realtimeAsDouble() - lastPlay},
      {"action_index", std::string(action) + "_" + NumberText(countAction)},
  };
  LogEvent("ingame_action", parameters);
}

void AnalyticsManager::OnEndLevel(std::string_view levelID, std::string_view result, std::string_view gameMode,
                                  std::string_view difficult) {
  // Taken once, before anything is sent, so every report of this end gives the same duration.
  const double duration = engine::Time::realtimeAsDouble() - lastPlay;
  const int retry = StoredRetry(levelID);
  const sdk::AnalyticsParameter parameters[] = {
      {"level_id", std::string(levelID)},    {"level_retry", std::to_string(retry)},
      {"result", std::string(result)},       {"ingame_action_count", double{countAction}},
      {"ingame_duration", duration},         {"game_mode", std::string(gameMode)},
      {"difficult", std::string(difficult)},
  };
  LogEvent("level_end", parameters);
  if (second_) {
    second_->LogCustomEvent("level_end", "level_retry=" + std::string(levelID) + ";character=" + std::to_string(retry) +
                                             ";result=" + std::string(result) +
                                             ";ingame_action_count=" + NumberText(countAction) +
                                             ";ingame_duration=" + NumberText(duration) + ";");
  }
  StoreCounter("gameCount", gameCount);
  SetPropertyDirectly("game_count", std::to_string(gameCount));
}

// The common body of the win and lose events. The retry number is read back from PlayerPrefs, so
// OnStartLevel must have stored it first.
void AnalyticsManager::LogLevelResult(std::string_view eventName, std::string_view levelID, std::string_view gameMode,
                                      std::string_view difficult) {
  LogEvent(eventName, {{"level_id", std::string(levelID)},
                       {"level_retry", std::to_string(StoredRetry(levelID))},
                       {"game_mode", std::string(gameMode)},
                       {"difficult", std::string(difficult)}});
}

void AnalyticsManager::OnLevelWin(std::string_view levelID, std::string_view gameMode, std::string_view difficult) {
  LogLevelResult("level_win", levelID, gameMode, difficult);
  if (second_) second_->LogProgressionEvent(sdk::ProgressionStatus::Completed, MAIN_ENVIRONMENT, levelID);
}

void AnalyticsManager::OnLevelLose(std::string_view levelID, std::string_view gameMode, std::string_view difficult) {
  LogLevelResult("level_lose", levelID, gameMode, difficult);
  if (second_) second_->LogProgressionEvent(sdk::ProgressionStatus::Failed, MAIN_ENVIRONMENT, levelID);
}

// Unlike the other ad events, this one takes its location from the manager's currentScene, so that
// field has to be up to date before the banner shows.
void AnalyticsManager::OnBannerShow() { LogEvent("ad_banner_show", {{"location", currentScene}}); }

void AnalyticsManager::LogAdPlacement(std::string_view eventName, std::string_view scene, std::string_view button) {
  LogEvent(eventName, {{"location", std::string(scene)}, {"button_name", std::string(button)}});
}

void AnalyticsManager::OnRewardAdsClick(std::string_view scene, std::string_view button) {
  LogAdPlacement("ad_rv_click", scene, button);
}

// Works on the manager's own field through the reference: a counter of 4 becomes 5, is stored as 5
// under `key` and is sent as the text "5" in the user property.
void AnalyticsManager::CountWatched(int& counter, std::string_view key, std::string_view property) {
  counter += 1;
  StoreCounter(key, counter);
  SetPropertyDirectly(property, std::to_string(counter));
}

void AnalyticsManager::OnRewardAdsSuccess(std::string_view scene, std::string_view button) {
  LogAdPlacement("ad_rv_success", scene, button);
  // The key's spelling is part of the stored data. With another spelling, the counts already on a
  // device would stay behind under the old key.
  CountWatched(rewardadsWatced, "rewardadsWatced", "rv_watched");
}

void AnalyticsManager::OnRewardAdsFail(std::string_view scene, std::string_view button) {
  LogAdPlacement("ad_rv_fail", scene, button);
}

void AnalyticsManager::OnRewardAdsSkip() { LogEvent("ad_rv_skip"); }

void AnalyticsManager::OnInterAdsShow(std::string_view scene, std::string_view button) {
  LogAdPlacement("ad_interstitial_show", scene, button);
}

void AnalyticsManager::OnInterAdsSucess(std::string_view scene, std::string_view button) {
  LogAdPlacement("ad_interstitial_success", scene, button);
  // Only a successful interstitial is counted; showing or failing sends an event and leaves the
  // counter alone.
  CountWatched(interadsWatched, "interadsWatched", "inter_watched");
}

void AnalyticsManager::OnInterAdsFail(std::string_view scene, std::string_view button) {
  LogAdPlacement("ad_interstitial_fail", scene, button);
}
