/*
 * Shows a long ranking with few row objects. Awake finds the parts and hides the first row as
 * template; the first Show(true) runs Init, which finds the player, sizes the content for all
 * shown entries and makes just enough copies to fill the view. On scroll events and in LateUpdate,
 * PlaceVisibleRows hands copies that left the view to entries coming in, and UpdateFooter shows
 * the player's own line when their row is out of sight. Awake has to come before Show, and
 * rowHeight has to be above zero, as it is a divisor.
 */
#include "game/leaderboard/PopupPvPLeaderBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/leaderboard/LeaderBoardItem.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"

namespace {

void ShowEntry(LeaderBoardItem& row, int index, const LBPvPItemInfo& entry) {
  row.SetData(index + 1, entry.pvpWon, entry.pvpLost, entry.avatarBase64, entry.displayName, entry.userName);
}

}  // namespace

void PopupPvPLeaderBoard::Configure(const engine::Properties& properties) {
  contentPath = properties.String("content", contentPath);
  scrollPath = properties.String("scrollRect", scrollPath);
  footerPath = properties.String("footer", footerPath);
  userFooterPath = properties.String("userFooter", userFooterPath);
  numUsersPath = properties.String("numUsers", numUsersPath);
  backPath = properties.String("back", backPath);
  reCenterPath = properties.String("reCenter", reCenterPath);
  rowHeight = properties.Float("rowHeight", rowHeight);
}

void PopupPvPLeaderBoard::Awake() {
  content = engine::RequireChild<engine::RectTransform>(*this, contentPath);
  scrollRect = engine::RequireChild<engine::ScrollRect>(*this, scrollPath);
  footer = engine::RequireChildObject(*this, footerPath);
  userFooter = engine::RequireChild<LeaderBoardItem>(*this, userFooterPath);
  numUsers = engine::RequireChild<engine::Text>(*this, numUsersPath);
  if (content && content->gameObject()->childCount() > 0) {
    engine::GameObject* rowTemplate = content->gameObject()->GetChild(0);
    item = rowTemplate->GetComponent<LeaderBoardItem>();
    rowTemplate->SetActive(false);
  }
  if (!item) engine::LogError("Popup LeaderBoard: the list's first row carries no LeaderBoardItem");
  // The rows follow the content in the frame it moves, whenever the scroll view moves it.
  if (scrollRect) {
    scrollRect->onValueChanged.AddListener([this](engine::Vec2) {
      if (!inited) return;
      PlaceVisibleRows();
      UpdateFooter();
    });
  }
  if (auto* back = engine::RequireChild<engine::Button>(*this, backPath)) {
    back->onClick.AddListener([this] { BackToMainMenuHandler(); });
  }
  if (auto* reCenter = engine::RequireChild<engine::Button>(*this, reCenterPath)) {
    reCenter->onClick.AddListener([this] { ReCenterHandler(); });
  }
}

void PopupPvPLeaderBoard::Show(bool value) {
  PopupBase::Show(value);
  // Later showings skip Init, so the player's index and the row count stay as first found.
  if (value && !inited) Init();
}

void PopupPvPLeaderBoard::Init() {
  inited = true;
  const LBPvPListInfo& list = LBPvPListInfo::Instance();
  const int length = static_cast<int>(list.listItemInfo.size());
  Brimble::Log("PVPLeaderBoard Init");
  Brimble::Log("PVPLeaderBoard Init => length: " + std::to_string(length));

  UserData& user = UserData::Instance();
  myIndex = -1;
  for (int i = 0; i < length; ++i) {
    const LBPvPItemInfo* entry = list.GetUser(i);
    if (entry && entry->id == user.UserID()) myIndex = i;
    // Beyond the rows the walk only looks for the player.
    if (i >= NUM_TOP - 1 && myIndex >= 0) break;
  }
  rowCount = std::min(length, NUM_TOP);

  for (RowSlot& slot : rowSlots) {
    if (LeaderBoardItem* row = slot.row.Get()) engine::GameObject::Destroy(row->gameObject());
  }
  rowSlots.clear();
  if (content && item) {
    // Height for every shown entry, not just the copies, so the scroll range fits the whole
    // ranking.
    content->SetSizeDelta({content->sizeDelta().x, rowHeight * static_cast<float>(rowCount)});
    // One row more than fit, for the one coming into view as another leaves.
    const int inView = static_cast<int>(std::ceil(ViewHeight() / rowHeight)) + 1;
    for (int k = 0; k < std::min(inView, rowCount); ++k) {
      engine::GameObject* copy = engine::GameObject::Instantiate(*item->gameObject(), content->gameObject());
      // The template was switched off in Awake.
      copy->SetActive(true);
      // -1 matches no entry, so the first placement fills every copy.
      rowSlots.push_back({copy->GetComponent<LeaderBoardItem>(), -1});
    }
  }
  PlaceVisibleRows();

  if (footer) footer->SetActive(false);
  if (userFooter) {
    // A player not in the list gets rank 0 here.
    userFooter->SetData(myIndex + 1, user.pvpWon, user.pvpLost, user.UserAvatarBase64(), user.UserDisplayName(),
                        user.UserName());
  }
  if (numUsers) {
    std::string title = CLangManager::Instance().GetText("TXT_PVP_TOP_N");
    if (std::size_t at = title.find("{n}"); at != std::string::npos) title.replace(at, 3, std::to_string(NUM_TOP));
    numUsers->SetText(title);
  }
  UpdateFooter();
}

// A list pulled down past its top has a negative y; it counts as unscrolled.
float PopupPvPLeaderBoard::ScrollOffset() const { return content ? std::max(content->anchoredPosition().y, 0.f) : 0; }

float PopupPvPLeaderBoard::ViewHeight() const {
  engine::RectTransform* view = ScrollRectTrans();
  return view ? view->rect().height : 0;
}

void PopupPvPLeaderBoard::PlaceVisibleRows() {
  if (rowSlots.empty()) return;
  const int slots = static_cast<int>(rowSlots.size());
  // At offset 250 with rows of 120, first is 2. The upper limit keeps all copies in use at the
  // end: 40 entries on 6 copies stop at 34.
  const int first = std::clamp(static_cast<int>(ScrollOffset() / rowHeight), 0, std::max(rowCount - slots, 0));
  const LBPvPListInfo& list = LBPvPListInfo::Instance();
  // Each entry keeps the row object it had while it stays in view: row k
  // shows the entry whose index is k modulo the number of rows.
  for (int index = first; index < first + slots && index < rowCount; ++index) {
    // With 6 copies, going from first 2 to 3 gives copy 2, which showed entry 2, to entry 8; the
    // other five stay.
    RowSlot& slot = rowSlots[static_cast<std::size_t>(index % slots)];
    LeaderBoardItem* row = slot.row.Get();
    // A copy already on its entry is not filled again, which keeps the per-frame call light.
    if (!row || slot.index == index) continue;
    slot.index = index;
    if (const LBPvPItemInfo* entry = list.GetUser(index)) ShowEntry(*row, index, *entry);
    if (auto* rect = row->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({rect->anchoredPosition().x, -rowHeight * static_cast<float>(index)});
    }
  }
}

void PopupPvPLeaderBoard::LateUpdate() {
  if (!inited) return;
  PlaceVisibleRows();
  UpdateFooter();
}

void PopupPvPLeaderBoard::UpdateFooter() {
  if (!footer) return;
  // Stays true for a player without a row, whether absent (-1) or ranked below the shown entries.
  bool show = true;
  if (myIndex >= 0 && myIndex < rowCount) {
    // The player's row overlaps the view (touching edges do not count).
    const float top = rowHeight * static_cast<float>(myIndex) - ScrollOffset();
    // Index 10 with rows of 120 and a view of 500: at offset 700 top is 500 and the footer shows,
    // at 701 it hides.
    show = !(top < ViewHeight() && top + rowHeight > 0);
  }
  if (footer->activeSelf() != show) footer->SetActive(show);
}

void PopupPvPLeaderBoard::ReCenterHandler() {
  // Stopped first, so two presses do not move the list against each other.
  StopSequence(scrolling);
  scrolling = StartSequence(ScrollToTarget());
}

engine::Sequence PopupPvPLeaderBoard::ScrollToTarget() {
  co_await engine::EndOfFrame();
  // rowCount is a divisor below, so an empty list leaves here.
  if (!scrollRect || rowCount == 0) co_return;
  const float current = scrollRect->verticalNormalizedPosition();
  const float rows = static_cast<float>(rowCount);
  // Index 10 of 50 gives 40 / 50 = 0.8 and index 0 gives 1; an absent player's -1 gives 1.02,
  // clamped to 1.
  const float target = std::clamp((rows - static_cast<float>(myIndex)) / rows, 0.f, 1.f);
  for (float elapsed = 0; elapsed < SCROLL_TO_TARGET_SECONDS; elapsed += engine::Time::deltaTime()) {
    scrollRect->SetVerticalNormalizedPosition(current +
                                              (target - current) * std::min(elapsed / SCROLL_TO_TARGET_SECONDS, 1.f));
    co_await engine::NextFrame();
  }
  // The loop ends before reaching a share of 1, so the exact target is set here.
  scrollRect->SetVerticalNormalizedPosition(target);
}

void PopupPvPLeaderBoard::BackToMainMenuHandler() {
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_MAIN_MENU);
  if (SoundManager* sound = SoundManager::instance) sound->PlayButtonSound();
}

void PopupPvPLeaderBoard::BackHandler() { BackToMainMenuHandler(); }

engine::RectTransform* PopupPvPLeaderBoard::ScrollRectTrans() const {
  return scrollRect ? scrollRect->viewRect() : nullptr;
}

// In copy order, not ranking order: with 6 copies and first 2, the first two rows hold entries 6
// and 7.
std::vector<LeaderBoardItem*> PopupPvPLeaderBoard::BuiltRows() const {
  std::vector<LeaderBoardItem*> rows;
  for (const RowSlot& slot : rowSlots) {
    if (LeaderBoardItem* row = slot.row.Get()) rows.push_back(row);
  }
  return rows;
}
