/*
 * Registers the row, two popups and the platform bridge as components, ties two screen ids to
 * their popup names and fills two signal slots, through which other code can ask and act without
 * including these classes.
 */
#include "game/leaderboard/LeaderboardModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/leaderboard/GameCenter.h"
#include "game/leaderboard/LeaderBoardItem.h"
#include "game/leaderboard/PopupPvPLeaderBoard.h"
#include "game/leaderboard/PopupRankingUp.h"
#include "game/record/LBPvPListInfo.h"
#include "game/shell/Brimble.h"
#include "game/shell/ScreenRegistry.h"
#include "game/signals/GameSignals.h"

void RegisterLeaderboardModule() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<LeaderBoardItem>();
  ComponentRegistry::Register<PopupPvPLeaderBoard>();
  ComponentRegistry::Register<PopupRankingUp>();
  ComponentRegistry::Register<GameCenter>();
  ScreenRegistry::Register(Brimble::POPUP_PVP_LEADERBOARD, {"Popup LeaderBoard", true, nullptr, nullptr, nullptr});
  ScreenRegistry::Register(Brimble::POPUP_RANKING_UP, {"Popup Ranking Up", false, nullptr, nullptr, nullptr});
  GameSignals& signals = GameSignals::Get();
  // Both lambdas capture nothing and look up their target when called, so the list and the
  // GameCenter may come into being after registration.
  signals.pvpListBuilt = [] { return LBPvPListInfo::Instance().HasList(); };
  signals.showPlatformLeaderboard = [] {
    if (GameCenter* center = GameCenter::instance) center->ShowLeaderBoard();
  };
}
