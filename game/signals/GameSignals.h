#pragma once
// The few things a lower library of the game asks of a higher one, or tells
// it. Each signal is filled in by the library that answers it, when it
// registers, or by the game's setup; an empty one is a part that is not
// there: a wait counts it as ready, a call leaves its step out.
#include <functional>
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Sequence.h"

class LevelAsset;

// What failed an attempt, so the failure screen can say it: the fill stayed
// at or below the first threshold, the fill went above the perfect window,
// or the hold went on past the pump's limit. Unknown when the caller does
// not say, or for a fill between the last threshold and the perfect window.
enum class FailureReason { Unknown, UnderFilled, Overflowed, Burst };

struct GameSignals {
  // Start-up: the splash and loading scenes wait for the services and offer
  // new content while the main menu shows.
  std::function<bool()> analyticsInited;
  // True once the analytics service has answered that it cannot run: then
  // neither it nor the ads will report ready, and nothing is worth waiting for.
  std::function<bool()> analyticsUnavailable;
  std::function<bool()> adsInitialized;
  std::function<void()> showAppOpenAds;  // once the splash hands over
  // One world-time request that sets UserData.hasInternet.
  std::function<engine::Sequence()> checkServerTime;
  std::function<bool()> mainMenuShowing;
  // Re-reads the content from the resources and shows the main menu.
  std::function<void()> reloadContent;

  // The record: the first finish of a level with that many stars, and
  // whether the match screen is open (nothing: no controller to ask).
  std::function<void(int levelId, int star)> firstStarsOfLevel;
  std::function<std::optional<bool>()> isPvPScreenOpen;
  // The main menu opens the match screens only while the leaderboard's list exists.
  std::function<bool()> pvpListBuilt;
  // The platform's own leaderboard view (signing in first when needed).
  std::function<void()> showPlatformLeaderboard;

  // The end of an attempt prepares its result screen before it is shown.
  std::function<void(const LevelAsset& asset, int finalStar, engine::Vec2 outlinePosition, bool crown, bool newStar)>
      prepareVictory;
  // A first three-star win that gave a reward: the gift opens after the victory.
  std::function<void()> victoryOpensGift;
  std::function<void(const LevelAsset& asset, bool goOnPvP, FailureReason reason)> prepareFailure;
  // A level failed in a match: the match screen, shown again, counts the loss.
  std::function<void()> loseMatchOnPvPScreen;
  // The daily reward's gift, on the gift screen.
  std::function<void(int numHint, int numCoin)> showDailyGift;

  static GameSignals& Get();
  // Empties every signal (a fresh process has none set).
  static void Reset();
};
