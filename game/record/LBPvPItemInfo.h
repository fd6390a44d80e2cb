#pragma once
// One user of the PvP leaderboard kept on the device.
#include <string>

#include "engine/nrbf/RecordBindingFwd.h"

class LBPvPItemInfo {
 public:
  LBPvPItemInfo() = default;
  // `id` stays empty.
  LBPvPItemInfo(std::string uName, std::string dName, std::string base64, int won, int lost);

  // 1 when this entry ranks above `other` (more wins, or as many and fewer
  // losses), -1 when below, 0 when both counters are equal.
  int CompareTo(const LBPvPItemInfo& other) const;

  // Bots are listed under "Bot " + their name; the player's id never starts so.
  static constexpr const char* BOT_ID_PREFIX = "Bot ";
  static bool IsBotId(const std::string& id) { return id.starts_with(BOT_ID_PREFIX); }

  std::string userName;
  std::string displayName;
  std::string avatarBase64;  // Base64 JPEG text
  std::string id;            // the key of the entry
  int pvpWon = 0;
  int pvpLost = 0;

  static const engine::nrbf::RecordBinding<LBPvPItemInfo>& Binding();
};
