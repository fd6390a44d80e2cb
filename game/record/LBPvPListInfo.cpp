#include "game/record/LBPvPListInfo.h"

#include "engine/nrbf/Binding.h"

const engine::nrbf::RecordBinding<LBPvPListInfo>& LBPvPListInfo::Binding() {
  static const engine::nrbf::RecordBinding<LBPvPListInfo> binding(
      "LBPvPListInfo", {
                           {"listItemInfo", &LBPvPListInfo::listItemInfo},
                           {"lastRefreshTime", &LBPvPListInfo::lastRefreshTime},
                       });
  return binding;
}
