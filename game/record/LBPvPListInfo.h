#pragma once
// The PvP leaderboard kept on the device, stored in "leaderBoardPvP.dat": the
// player and every bot met, best first. One process-wide instance, read from
// its file on first use and written back on every change.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/nrbf/DateTime.h"
#include "engine/nrbf/RecordBindingFwd.h"
#include "game/record/LBPvPItemInfo.h"

// A leaderboard as a list of users keyed by user name, in its own order,
// each with its fields by name as text ("displayName", "avatarBase64", "id",
// "pvpWon", "pvpLost"; any may be absent).
using LBPvPSnapshot = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;

class LBPvPListInfo {
 public:
  static constexpr const char* SAVED_FN = "leaderBoardPvP.dat";
  // Hours between two imports while `pvp_leaderboard_interval` is unset or not above 0.
  static constexpr double DEFAULT_REFRESH_INTERVAL_HOURS = 72;

  // The process-wide list: on first use an empty one, replaced by the one in
  // "leaderBoardPvP.dat" when that file holds one.
  static LBPvPListInfo& Instance();
  // Forgets the process-wide list; the next Instance() loads it again from
  // the data folder current then.
  static void ResetInstance();
  // Writes the process-wide list (whichever list it is called on).
  static bool Save();
  // Brings the list into memory.
  void Ping() {}

  // The list exists once a snapshot was imported; before, the match screens stay closed.
  bool HasList() const { return !listItemInfo.empty(); }

  // Replaces the entry with the same id, or adds it; sorts and saves.
  void UpdateUser(const LBPvPItemInfo& user);
  void UpdateUser(std::string userName, std::string displayName, std::string avatarBase64, std::string id, int pvpWon,
                  int pvpLost);
  // Sorts best first and saves.
  void SortList();

  // 0-based position of the first entry with that id; -1 when none.
  int GetUserIndex(const std::string& userID) const;
  // nullptr outside the list.
  const LBPvPItemInfo* GetUser(int i) const;
  const LBPvPItemInfo* GetUser(const std::string& userID) const;
  // 0-based position of the player's entry, -1 when the player is not listed.
  int GetMyCurrentRanking() const;

  // Rebuilds the list from a snapshot: the player's own entry is merged into
  // the record, then rewritten from the record; stamps the import and saves.
  void RefreshData(const LBPvPSnapshot& data);
  // The player record takes the names and avatar of its snapshot entry, and
  // the larger of each counter.
  static void UpdatePvPInfo(const LBPvPItemInfo& itemInfo);

  // The list as a snapshot, keyed by user name.
  LBPvPSnapshot TakeSnapshot() const;
  // Imports what is due: without a list an empty snapshot (the player alone),
  // and once `pvp_leaderboard_interval` hours have passed since the last
  // import, the device's own list again. True when it imported.
  bool ImportWhenDue();

  // The entries, best first; empty (stored as null) until a snapshot was imported.
  std::vector<std::unique_ptr<LBPvPItemInfo>> listItemInfo;
  engine::DateTime lastRefreshTime;  // device-local time of the last snapshot import

  engine::DateTime LastRefreshTime() const { return lastRefreshTime; }

  static const engine::nrbf::RecordBinding<LBPvPListInfo>& Binding();

 private:
  // Puts `user` in the place of the entry with its id, or last; neither sorts nor saves.
  void ReplaceOrAdd(const LBPvPItemInfo& user);
  void Sort();
};
