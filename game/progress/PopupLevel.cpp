/*
 * Builds the level grid of the current category and scrolls it towards the next level to play.
 * Show(true) runs Init, which reuses or clones cells so that child n stands for level n, picks out
 * the highlighted one and starts AutoScroll. Show(false) saves the scroll position in the static
 * oldScrollPercent, where the next AutoScroll begins. Presses reach the cells both from the
 * pointer handlers and from Update, which share isDown.
 */
#include "game/progress/PopupLevel.h"

#include <algorithm>

#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/RectHelpers.h"
#include "game/progress/LevelItem.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"
#include "game/ui/VerticalScrollSoftMaskPlugin.h"

float PopupLevel::oldScrollPercent = 0;

namespace {

// "Chapter 1: Kitchen" becomes two lines, "Chapter 1:" over "Kitchen".
std::string TitleOf(std::string name) {
  // The replacement is as long as what it replaces, so searching on from at + 2 lands just past it
  // and later separators are broken too.
  for (size_t at = name.find(": "); at != std::string::npos; at = name.find(": ", at + 2)) {
    name.replace(at, 2, ":\n");
  }
  return name;
}

}  // namespace

void PopupLevel::Awake() {
  totalCrown = engine::RequireChild<engine::Text>(*this, "Header/Crowns/Value");
  totalStar = engine::RequireChild<engine::Text>(*this, "Header/Stars/Value");
  levelTitle = engine::RequireChild<engine::Text>(*this, "Header/Title");
  backButton = engine::RequireChild<engine::Button>(*this, "Header/Back");
  scrollRect = engine::RequireChild<engine::ScrollRect>(*this, "Scroll View");
  level_scroll_softmask_plugin = engine::RequireChild<VerticalScrollSoftMaskPlugin>(*this, "Scroll View");
  content = engine::RequireChildObject(*this, "Scroll View/Viewport/Content");
  if (engine::GameObject* view = engine::RequireChildObject(*this, "Scroll View/Viewport")) {
    viewport = dynamic_cast<engine::RectTransform*>(view->transform());
  }
  if (backButton) {
    backButton->onClick.AddListener([this] { BackHandler(); });
    if (SoundManager* sound = SoundManager::instance) MyUtils::AddSoundForButton(backButton.Get(), sound->soundBack);
  }
  if (auto* pointers = engine::RequireChild<engine::PointerEvents>(*this, "Scroll View")) {
    pointers->onPointerDown.AddListener([this](const engine::PointerEventData& data) { DownHandler(data); });
    pointers->onPointerUp.AddListener([this](const engine::PointerEventData& data) { UpHandler(data); });
  }
}

// Looked up on first use and then kept; the result is null while content is missing or has no such
// component.
engine::GridLayoutGroup* PopupLevel::grid() {
  if (!_grid && content) _grid = content->GetComponent<engine::GridLayoutGroup>();
  return _grid.Get();
}

void PopupLevel::Show(bool value) {
  // Saved before the base class hides the screen. More than one child means that cells exist
  // beside the template; an unbuilt grid has no position worth keeping.
  if (!value && scrollRect && content && content->childCount() > 1) {
    // The scroll view counts 1 as the top, while the saved value counts 0 as the top.
    oldScrollPercent = 1 - scrollRect->verticalNormalizedPosition();
  }
  PopupBase::Show(value);
  if (value) Init();
}

// Whole-number division turns a position into a row. For position 13 of 20 levels in 4 columns,
// the row is 3, the one above it is 2, and the result is 2 / 5 = 0.4. Positions in the first two
// rows give 0, and so does a list shorter than one row. The caller must rule out zero columns.
float PopupLevel::ScrollPercentFor(int highlighted, int levels, int columns) {
  const int rows = levels / columns;
  if (rows == 0) return 0;
  return static_cast<float>(std::max(highlighted / columns - 1, 0)) / static_cast<float>(rows);
}

void PopupLevel::Init() {
  UserData& user = UserData::Instance();
  catInfo = user.GetCategoryInfo(user.currentCategory);
  catData = &DataManager::Instance().GetCategoryData(user.currentCategory);
  engine::GameObject* container = content.Get();
  if (!catInfo || !container || container->childCount() == 0) {
    engine::LogError("PopupLevel: no grid for category " + std::to_string(user.currentCategory));
    return;
  }
  // Cells are reused when the category changes. Hiding them all first keeps surplus ones from a
  // longer category out of view, and the template with them.
  for (engine::GameObject* child : container->children()) child->SetActive(false);
  if (levelTitle) {
    levelTitle->SetText(TitleOf(CLangManager::Instance().GetText("TXT_CATEGORY_" + std::to_string(catData->index))));
  }

  const engine::GameObject& cellTemplate = *container->GetChild(0);
  const int levels = catData->GetTotalLevels();
  // Remains -1 when no cell gets the highlight; the automatic scroll is then left out.
  int highlighted = -1;
  for (int n = 1; n <= levels; ++n) {
    engine::GameObject* cell =
        n < container->childCount() ? container->GetChild(n) : engine::GameObject::Instantiate(cellTemplate, container);
    cell->SetName("Level " + std::to_string(n));
    // The cell finds its parts when it first wakes.
    cell->SetActive(true);
    LevelInfo& info = catInfo->GetLevelInfo(n);
    // The second argument tells whether an earlier level already has the highlight, so the levels
    // must be visited in ascending order.
    const int type = LevelItem::TypeFor(info.star, highlighted >= 0);
    // Stored 0-based, as ScrollPercentFor expects: level 8 gives 7.
    if (type == LevelItem::BG_HIGHLIGHT) highlighted = n - 1;
    if (auto* item = cell->GetComponent<LevelItem>()) item->SetData(info, type);
  }
  if (totalStar) totalStar->SetText(std::to_string(user.totalStars));

  engine::GridLayoutGroup* layout = grid();
  if (highlighted >= 0 && layout) {
    // The cells were switched on just now, so the layout is brought up to date before its columns
    // are counted and the scroll begins.
    layout->LayoutNow();
    const int columns = layout->ColumnCount(levels);
    if (columns != 0) StartSequence(AutoScroll(ScrollPercentFor(highlighted, levels, columns), AUTO_SCROLL_DURATION));
  }
  if (level_scroll_softmask_plugin) level_scroll_softmask_plugin->Reapply();
  // Drops a press left over from before this showing, so the new cells don't start out pressed.
  isDown = false;
  // Counted afresh: a level just won may have brought a crown since the categories screen counted.
  if (totalCrown) totalCrown->SetText(std::to_string(user.CountTotalCrowns()));
}

// Moves in a straight line over real time, so a changed game speed doesn't affect it. From 0.2 to
// 0.6, halfway through gives 0.4, which is 0.6 in the scroll view's bottom-up scale. A duration of
// zero leaves the loop before the division.
engine::Sequence PopupLevel::AutoScroll(float percent, float duration) {
  const float start = engine::Time::realtimeSinceStartup();
  for (;;) {
    const float elapsed = engine::Time::realtimeSinceStartup() - start;
    if (elapsed >= duration) break;
    const float t = elapsed / duration;
    if (scrollRect)
      scrollRect->SetVerticalNormalizedPosition(1 - (oldScrollPercent + (percent - oldScrollPercent) * t));
    co_await engine::NextFrame();
  }
  // The loop ends on a frame past the duration without writing a position, so the exact target is
  // set here.
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1 - percent);
}

void PopupLevel::UpdateViewportSize() {
  // A zero size delta makes the viewport exactly as large as the area between its anchors. Update
  // repeats this each frame.
  if (viewport) viewport->SetSizeDelta({0, 0});
}

void PopupLevel::ForEachItem(const std::function<void(LevelItem&)>& action) const {
  engine::GameObject* container = content.Get();
  if (!container) return;
  for (engine::GameObject* child : container->children()) {
    // Leaves out the template and the surplus cells that Init switched off.
    if (!child->activeSelf()) continue;
    if (auto* item = child->GetComponent<LevelItem>()) action(*item);
  }
}

void PopupLevel::UpdateItems(engine::Vec2 point) {
  ForEachItem([&](LevelItem& item) { item.UpdateState(point.x, point.y, isDown); });
}

// Follows the first touch alone. Began and Ended change isDown, while other phases leave it as it
// was. Each active cell then gets the point and press state, plus the viewport's world rectangle
// for its gift effect; without a viewport that rectangle is a default one.
void PopupLevel::Update() {
  UpdateViewportSize();
  engine::Vec2 point;
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    point = touch.position;
    if (touch.phase == engine::TouchPhase::Began) isDown = true;
    if (touch.phase == engine::TouchPhase::Ended) isDown = false;
  }
  const engine::Rect viewRect = viewport ? MyUtils::WorldRect(*viewport) : engine::Rect{};
  ForEachItem([&](LevelItem& item) {
    item.UpdateState(point.x, point.y, isDown);
    item.CheckShowEffectGift(viewRect);
  });
}

void PopupLevel::DownHandler(const engine::PointerEventData& data) {
  // Set before UpdateItems, which passes isDown on to the cells.
  isDown = true;
  UpdateItems(data.position);
}

void PopupLevel::UpHandler(const engine::PointerEventData& data) {
  isDown = false;
  UpdateItems(data.position);
}

void PopupLevel::BackHandler() {
  AnalyticsManager::Instance().OnButtonClick("level_back");
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_CATEGORIES);
}
