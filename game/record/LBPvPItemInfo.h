#pragma once
// One user of the PvP leaderboard kept on the device.
#include <string>

#include "engine/nrbf/RecordBindingFwd.h"

class LBPvPItemInfo {
 public:
  LBPvPItemInfo() = default;
  // `id` stays empty.
  LBPvPItemInfo(std::string uName, std::string dName, std::string base64, int won, int lost);

  std::string userName;
  std::string displayName;
  std::string avatarBase64;  // Base64 JPEG text
  std::string id;            // the key of the entry
  int pvpWon = 0;
  int pvpLost = 0;

  static const engine::nrbf::RecordBinding<LBPvPItemInfo>& Binding();
};
