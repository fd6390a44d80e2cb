#pragma once
// The gift screen as the daily reward sees it: the gift screen belongs to the
// results, which build on the shop.
class DailyGiftDisplay {
 public:
  virtual void ShowDailyGift(int numHint, int numCoin) = 0;

 protected:
  ~DailyGiftDisplay() = default;
};
