#pragma once
// The PvP leaderboard screen: the top NUM_TOP entries of the device's list,
// and a footer with the player's own row while that row is out of view (or
// not among the rows at all). Only the rows in view exist; as the list
// scrolls they are handed the entries that come into view, so a list of any
// length opens at once.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/shell/PopupBase.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
class LeaderBoardItem;

class PopupPvPLeaderBoard : public PopupBase {
  ENGINE_COMPONENT(PopupPvPLeaderBoard)

 public:
  static constexpr int NUM_TOP = 100;
  static constexpr float SCROLL_TO_TARGET_SECONDS = 0.5f;

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void LateUpdate() override;
  // Builds the list the first time the screen shows.
  void Show(bool value) override;
  void BackHandler() override;

  void Init();
  // The re-centre button: scrolls to the player's row.
  void ReCenterHandler();
  engine::Sequence ScrollToTarget();
  void UpdateFooter();
  void BackToMainMenuHandler();
  engine::RectTransform* ScrollRectTrans() const;

  // The rows the list shows (the entries up to NUM_TOP) and the row objects
  // built for them, those in view.
  int RowCount() const { return rowCount; }
  std::vector<LeaderBoardItem*> BuiltRows() const;

  // Scene-supplied. The row template is the content's first child.
  engine::Ref<LeaderBoardItem> item;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::GameObject> footer;
  engine::Ref<LeaderBoardItem> userFooter;
  engine::Ref<engine::Text> numUsers;

  int myIndex = -1;  // 0-based position of the player's entry, -1 when absent
  bool inited = false;

 private:
  struct RowSlot {
    engine::Ref<LeaderBoardItem> row;
    int index = -1;  // the entry it shows
  };
  // How far the list is scrolled from its top, in the content's units.
  float ScrollOffset() const;
  float ViewHeight() const;
  // Hands each built row the entry that is now in its place.
  void PlaceVisibleRows();

  std::string contentPath = "Panel/List/Viewport/Content";
  std::string scrollPath = "Panel/List";
  std::string footerPath = "Panel/Footer";
  std::string userFooterPath = "Panel/Footer/Row";
  std::string numUsersPath = "Panel/Header/Title";
  std::string backPath = "Panel/Back";
  std::string reCenterPath = "Panel/ReCenter";
  float rowHeight = 128;
  std::vector<RowSlot> rowSlots;
  int rowCount = 0;
  engine::SequenceHandle scrolling;
};
