#pragma once
// The daily allowance of ad gifts, kept in the stored preferences: five a
// day, the day counted from the last gift taken.
#include "engine/core/Behaviour.h"

class GiftManager : public engine::Behaviour {
  ENGINE_COMPONENT(GiftManager)

 public:
  static constexpr int GIFTS_PER_DAY = 5;

  static GiftManager* instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool CheckGift() const { return countAds > 0; }
  void GetGift();

  int countAds = GIFTS_PER_DAY;

 private:
  static void StoreNow();
};
