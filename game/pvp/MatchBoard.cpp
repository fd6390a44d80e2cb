/*
 * Thin bridge between a match and the leaderboard singleton, which holds the entries while these
 * functions keep no state of their own.
 */
#include "game/pvp/MatchBoard.h"

#include "game/leaderboard/PopupRankingUp.h"
#include "game/pvp/EnemyData.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"

namespace MatchBoard {

bool ListReady() { return LBPvPListInfo::Instance().HasList(); }

const LBPvPItemInfo* FindEntry(const std::string& id) { return LBPvPListInfo::Instance().GetUser(id); }

// Turns the 0-based index into a 1-based rank: index 2 gives rank 3.
int RankOf(const std::string& id) { return LBPvPListInfo::Instance().GetUserIndex(id) + 1; }

const LBPvPItemInfo* EntryAt(int position) { return LBPvPListInfo::Instance().GetUser(position); }

// Copies the counters as they stand, so the caller must raise won and lost before calling. The
// ranks may differ afterwards, so an old rank has to be read first.
void Report(const EnemyData& bot) {
  UserData& user = UserData::Instance();
  LBPvPListInfo& board = LBPvPListInfo::Instance();
  board.UpdateUser(user.UserName(), user.UserDisplayName(), user.UserAvatarBase64(), user.UserID(), user.pvpWon,
                   user.pvpLost);
  board.UpdateUser(bot.userName, bot.displayName, bot.avatarBase64(), bot.id, bot.pvpWon, bot.pvpLost);
}

void ShowRankingUp(int oldRank, int newRank, const LBPvPItemInfo& other) {
  Brimble* controller = Brimble::instance;
  auto* screen =
      controller ? dynamic_cast<PopupRankingUp*>(controller->GetPopup(Brimble::POPUP_RANKING_UP, true)) : nullptr;
  // Nothing is shown without a controller or when the popup is of another type.
  if (!screen) return;
  UserData& user = UserData::Instance();
  screen->SetData(oldRank, user.UserAvatarBase64(), user.UserDisplayName(), user.pvpWon, user.pvpLost, newRank,
                  other.avatarBase64, other.displayName, other.pvpWon, other.pvpLost);
  screen->Show(true);
}

}  // namespace MatchBoard
