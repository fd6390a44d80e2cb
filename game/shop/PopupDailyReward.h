#pragma once
// The daily reward calendar, shown over the current screen: the days already
// paid open, today's reward opens on the gift screen above it.
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

class DailyRewardItem;

class PopupDailyReward : public PopupBase {
  ENGINE_COMPONENT(PopupDailyReward)

 public:
  void Awake() override;
  void Show(bool value) override;
  void BackHandler() override;

  // Opens today's slot too.
  void UpdateGifts();

  std::vector<engine::Ref<DailyRewardItem>> dailyItem;
  int curIndex = 0;

 private:
  // Slots before `openUpTo` show their reward, the rest are locked.
  void ShowSlots(int openUpTo);
};
