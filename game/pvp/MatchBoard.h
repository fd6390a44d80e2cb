#pragma once
// What the match asks of the PvP leaderboard: whether its list is there, the
// entries by id and rank, the end-of-match report and the ranking-up screen.
#include <string>

class EnemyData;
class LBPvPItemInfo;

namespace MatchBoard {

bool ListReady();
// nullptr when no entry has that id.
const LBPvPItemInfo* FindEntry(const std::string& id);
// 1 for the first entry; 0 when the id is not listed.
int RankOf(const std::string& id);
// The entry at a 0-based position, or nullptr.
const LBPvPItemInfo* EntryAt(int position);
// Stores the player's and the bot's counters.
void Report(const EnemyData& bot);
// Shows the player's climb from oldRank to newRank past `other` over the match screen.
void ShowRankingUp(int oldRank, int newRank, const LBPvPItemInfo& other);

}  // namespace MatchBoard
