/*
 * Fills a scrolling list with category rows and refreshes it whenever the screen is shown. Awake
 * finds the parts and runs Init, which pairs child c of the container with category c and keeps
 * child 0 as a hidden template. Show(true) rewrites the totals, syncs the active rows, runs the
 * unlock check and schedules the scroll. That check leaves its result in lastUnlocked, which
 * ScrollToLast reads after the delay. Pointer events go through ForEachItem to the active rows,
 * with downPos linking a press to its click.
 */
#include "game/progress/PopupCategories.h"

#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/DataManager.h"
#include "game/helpers/ButtonSound.h"
#include "game/progress/CategoryItem.h"
#include "game/progress/GridPictures.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"
#include "game/ui/VerticalScrollSoftMaskPlugin.h"

void PopupCategories::Awake() {
  home = engine::RequireChild<engine::Button>(*this, "Header/Home");
  totalStars = engine::RequireChild<engine::Text>(*this, "Header/Stars/Value");
  crownNum = engine::RequireChild<engine::Text>(*this, "Header/Crowns/Value");
  softmask_plugin = engine::RequireChild<VerticalScrollSoftMaskPlugin>(*this, "Scroll View");
  scrollRect = engine::RequireChild<engine::ScrollRect>(*this, "Scroll View");
  catContainer = engine::RequireChildObject(*this, "Scroll View/Viewport/Content");
  if (home) {
    home->onClick.AddListener([this] { BackHandler(); });
    if (SoundManager* sound = SoundManager::instance) MyUtils::AddSoundForButton(home.Get(), sound->soundBack);
  }
  if (auto* pointers = engine::RequireChild<engine::PointerEvents>(*this, "Scroll View")) {
    pointers->onPointerDown.AddListener([this](const engine::PointerEventData& data) { DownHandler(data); });
    pointers->onPointerUp.AddListener([this](const engine::PointerEventData& data) { UpHandler(data); });
    pointers->onPointerClick.AddListener([this](const engine::PointerEventData& data) { ClickHandler(data); });
  }
  // Runs last, because Init needs catContainer and softmask_plugin, both looked up above.
  Init();
}

void PopupCategories::Init() {
  engine::GameObject* container = catContainer.Get();
  if (!container || container->childCount() == 0) return;  // the missing template was reported
  // Hides the template and any rows already there, so a row that the loop below doesn't reach
  // stays out of sight and is skipped by ForEachItem.
  for (engine::GameObject* child : container->children()) child->SetActive(false);
  const engine::GameObject& rowTemplate = *container->GetChild(0);
  UserData& user = UserData::Instance();
  // Starts at 1 because child 0 is the template. With a total of 5 the loop fills rows 1 to 4.
  for (int c = 1; c < DataManager::Instance().GetTotalCategories(); ++c) {
    CategoryInfo* info = user.GetCategoryInfo(c);
    if (!info) {
      engine::LogError("PopupCategories: category " + std::to_string(c) + " is beyond the player record's slots");
      // Stops rather than skips: leaving a gap would break the match between child index and
      // category number, since a new row is added at the end of the container.
      break;
    }
    engine::GameObject* row =
        c < container->childCount() ? container->GetChild(c) : engine::GameObject::Instantiate(rowTemplate, container);
    row->SetName("Category " + std::to_string(c));
    // The row finds its parts when it first wakes.
    row->SetActive(true);
    if (auto* item = row->GetComponent<CategoryItem>()) item->SetData(*info);
  }
  CheckAndUnlockCategories();
  if (softmask_plugin) softmask_plugin->Reapply();
}

// Hiding goes no further than the base class. On showing, the rows are synced before the unlock
// check, and the check also schedules the scroll to the last open row.
void PopupCategories::Show(bool value) {
  PopupBase::Show(value);
  if (!value) return;
  if (totalStars) totalStars->SetText(std::to_string(UserData::Instance().totalStars));
  SyncCategoriesDetails();
  CheckAndUnlockCategories();
  // The category played last is the likeliest choice.
  StartSequence(DecodeGridPictures(UserData::Instance().currentCategory));
}

void PopupCategories::SyncCategoriesDetails() {
  ForEachItem([](CategoryItem& item) { item.SyncInfo(); });
  const int crowns = UserData::Instance().CountTotalCrowns();
  if (crownNum) crownNum->SetText(std::to_string(crowns));
}

void PopupCategories::CheckAndUnlockCategories() {
  // Holds a child index, which is also the category number. The loop overwrites it at each
  // unlocked row, so with rows 1, 2 and 4 open it ends at 4.
  lastUnlocked = 0;
  if (engine::GameObject* container = catContainer.Get()) {
    for (int i = 0; i < container->childCount(); ++i) {
      auto* item = container->GetChild(i)->GetComponent<CategoryItem>();
      if (!item) continue;
      item->CheckAndUnlockCategories();
      // Tested after the row's own check, so a category opened by this very call already counts.
      // The null test covers rows that were given no data, such as the template.
      if (item->info && item->info->unlocked) lastUnlocked = i;
    }
  }
  // Called by name, so ScrollToLast has to stay listed in ENGINE_METHODS. It reads lastUnlocked
  // when it fires, not when it is scheduled.
  Invoke("ScrollToLast", SCROLL_TO_LAST_DELAY);
}

// The last open chapter comes to the top of the list, whole: a share of the
// list's length left it cut under the header.
void PopupCategories::ScrollToLast() {
  engine::GameObject* container = catContainer.Get();
  // The container is looked at again here because the call arrives later than the check that chose
  // the index.
  if (!scrollRect || !container || lastUnlocked >= container->childCount()) return;
  if (auto* item = container->GetChild(lastUnlocked)->GetComponent<engine::RectTransform>())
    scrollRect->ScrollTopTo(*item);
}

void PopupCategories::BackHandler() {
  AnalyticsManager::Instance().OnButtonClick("category_home");
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_MAIN_MENU);
}

void PopupCategories::ForEachItem(const std::function<void(CategoryItem&)>& action) const {
  engine::GameObject* container = catContainer.Get();
  if (!container) return;
  for (engine::GameObject* child : container->children()) {
    if (!child->activeSelf()) continue;
    if (auto* item = child->GetComponent<CategoryItem>()) action(*item);
  }
}

void PopupCategories::DownHandler(const engine::PointerEventData& data) {
  Brimble::Log("PopupCategories => DownHandler");
  ForEachItem([&](CategoryItem& item) { item.UpdateState(data.position.x, data.position.y, true); });
  // Kept for ClickHandler, which measures from here how far the finger travelled.
  downPos = data.position;
}

void PopupCategories::UpHandler(const engine::PointerEventData& data) {
  Brimble::Log("PopupCategories => UpHandler");
  ForEachItem([&](CategoryItem& item) { item.UpdateState(data.position.x, data.position.y, false); });
}

void PopupCategories::ClickHandler(const engine::PointerEventData& data) {
  Brimble::Log("PopupCategories => ClickHandler");
  // A move of (3, 4) pixels has length 5 and counts as a click; a move of (6, 8) has length 10 and
  // is dropped as a drag.
  if ((data.position - downPos).Length() >= CLICK_DISTANCE) return;
  ForEachItem([&](CategoryItem& item) { item.CallClick(data.position.x, data.position.y); });
}
