/*
 * Fills the calendar's slots from the reward table in the player's record. Show works out today's
 * index, opens the earlier days and passes today's reward on through the showDailyGift signal.
 * UpdateGifts later opens today's slot too, relying on the index that Show stored. Both go through
 * ShowSlots, which sets every slot anew.
 */
#include "game/shop/PopupDailyReward.h"

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/helpers/ObjectPath.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shop/DailyRewardItem.h"
#include "game/signals/GameSignals.h"

void PopupDailyReward::Awake() {
  if (engine::GameObject* days = engine::RequireChildObject(*this, "Panel/Days")) {
    for (DailyRewardItem* item : days->GetComponentsInChildren<DailyRewardItem>(true)) dailyItem.emplace_back(item);
  }
  const std::string dayText = CLangManager::Instance().GetText("TXT_DAY_N");
  for (size_t idx = 0; idx < dailyItem.size(); ++idx) {
    if (auto* number = MyUtils::FindRelative<engine::Text>(dailyItem[idx]->gameObject(), "Number")) {
      std::string text = dayText;
      // Days count from 1, so slot 0 reads as day 1. A translation without the "{n}" mark is shown
      // unchanged.
      if (size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(idx + 1));
      number->SetText(text);
    }
  }
  if (auto* close = engine::RequireChild<engine::Button>(*this, "Panel/Close")) {
    close->onClick.AddListener([this] { BackHandler(); });
  }
}

void PopupDailyReward::Show(bool value) {
  PopupBase::Show(value);
  if (!value) return;
  UserData& user = UserData::Instance();
  const std::vector<DailyRewardEntry>* table = user.DailyRewardJSON();
  // An empty table has to stop here, since its size is the divisor below.
  if (!table || table->empty()) return;
  // Wraps around at the table's end: with 7 entries, a position of 9 gives index 2, the third day.
  curIndex = user.CurrentItemDR() % static_cast<int>(table->size());
  // Today's own slot stays locked for now, because the bound is exclusive.
  ShowSlots(curIndex);
  const DailyRewardEntry& today = (*table)[static_cast<size_t>(curIndex)];
  if (const auto& showDailyGift = GameSignals::Get().showDailyGift) showDailyGift(today.hint, today.coin);
  if (SoundManager* sound = SoundManager::instance) sound->PlaySoundFX(sound->soundGetCongrat, false, 1, 1, 0.6f);
}

// With a curIndex of 2 the bound is 3, so slots 0 to 2 are open.
void PopupDailyReward::UpdateGifts() { ShowSlots(curIndex + 1); }

void PopupDailyReward::ShowSlots(int openUpTo) {
  const std::vector<DailyRewardEntry>* table = UserData::Instance().DailyRewardJSON();
  for (size_t idx = 0; idx < dailyItem.size(); ++idx) {
    DailyRewardItem* item = dailyItem[idx].Get();
    if (!item) continue;
    // The screen may have more slots than the table has rows; the surplus ones stay locked, as do
    // all of them without a table.
    if (table && static_cast<int>(idx) < openUpTo && idx < table->size()) {
      item->SetData((*table)[idx].hint, (*table)[idx].coin);
    } else {
      // Two zero counts are what the slot shows as locked.
      item->SetData(0, 0);
    }
  }
}

void PopupDailyReward::BackHandler() { Show(false); }
