/*
 * Holds one leaderboard entry, the order between two entries and the binding that maps its fields
 * to their stored names. The list sorts by CompareTo, so a change there changes every ranking.
 */
#include "game/record/LBPvPItemInfo.h"

#include "engine/nrbf/Binding.h"

LBPvPItemInfo::LBPvPItemInfo(std::string uName, std::string dName, std::string base64, int won, int lost)
    : userName(std::move(uName)),
      displayName(std::move(dName)),
      avatarBase64(std::move(base64)),
      pvpWon(won),
      pvpLost(lost) {}

// Losses count only between equal wins: 10 won and 4 lost ranks above 10 won and 6 lost, but below
// 11 won and 30 lost. Names and ids play no part, so two different users can compare as 0.
int LBPvPItemInfo::CompareTo(const LBPvPItemInfo& other) const {
  if (pvpWon != other.pvpWon) return pvpWon > other.pvpWon ? 1 : -1;
  if (pvpLost != other.pvpLost) return pvpLost < other.pvpLost ? 1 : -1;
  return 0;
}

const engine::nrbf::RecordBinding<LBPvPItemInfo>& LBPvPItemInfo::Binding() {
  // Built once, on the first call, and shared by all later ones.
  static const engine::nrbf::RecordBinding<LBPvPItemInfo> binding("LBPvPItemInfo",
                                                                  {
                                                                      {"userName", &LBPvPItemInfo::userName},
                                                                      {"displayName", &LBPvPItemInfo::displayName},
                                                                      {"avatarBase64", &LBPvPItemInfo::avatarBase64},
                                                                      {"id", &LBPvPItemInfo::id},
                                                                      {"pvpWon", &LBPvPItemInfo::pvpWon},
                                                                      {"pvpLost", &LBPvPItemInfo::pvpLost},
                                                                  });
  return binding;
}
