#pragma once
// The PvP leaderboard kept on the device, stored in "leaderBoardPvP.dat".
#include <memory>
#include <vector>

#include "engine/nrbf/DateTime.h"
#include "engine/nrbf/RecordBindingFwd.h"
#include "game/record/LBPvPItemInfo.h"

class LBPvPListInfo {
 public:
  static constexpr const char* SAVED_FN = "leaderBoardPvP.dat";

  // The entries, best first; empty (stored as null) until a snapshot was imported.
  std::vector<std::unique_ptr<LBPvPItemInfo>> listItemInfo;
  engine::DateTime lastRefreshTime;  // device-local time of the last snapshot import

  engine::DateTime LastRefreshTime() const { return lastRefreshTime; }

  static const engine::nrbf::RecordBinding<LBPvPListInfo>& Binding();
};
