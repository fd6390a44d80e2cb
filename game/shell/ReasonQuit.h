/*
 * Gives each quit reason a fixed 32-bit number and a text spelled like its enumerator, usable in
 * constant expressions.
 */
#pragma once
// The last notable action before the player left; names go to analytics.
#include <cstdint>
#include <string_view>

enum class ReasonQuit : std::int32_t {
  DoNothing = 0,
  AfterLose = 1,
  AfterWin = 2,
  AfterInterstitialAds = 3,
  AfterRewardAds = 4,
  AfterClickLeaderBoard = 6,
};

constexpr std::string_view ReasonQuitName(ReasonQuit reason) {
  switch (reason) {
    case ReasonQuit::DoNothing: return "DoNothing";
    case ReasonQuit::AfterLose: return "AfterLose";
    case ReasonQuit::AfterWin: return "AfterWin";
    case ReasonQuit::AfterInterstitialAds: return "AfterInterstitialAds";
    case ReasonQuit::AfterRewardAds: return "AfterRewardAds";
    case ReasonQuit::AfterClickLeaderBoard: return "AfterClickLeaderBoard";
  }
  // Reached by a number without an enumerator, such as a cast 5, which therefore reads as
  // "DoNothing".
  return "DoNothing";
}
