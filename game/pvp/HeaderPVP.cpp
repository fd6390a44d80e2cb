/*
 * Fills the score strip of a match and turns level results into star and crown animations. Awake
 * looks up the widgets by child path, and SetData then writes names and avatars and puts the stars
 * and the crown back to their init animation. Results of both sides go through SetStar, which
 * decides between a star slot and the crown. For the enemy side a result that misses the slots can
 * travel on to the match popup as the player's loss.
 */
#include "game/pvp/HeaderPVP.h"

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/leaderboard/DisplayName.h"
#include "game/pvp/PopupPvP.h"
#include "game/shell/Brimble.h"

namespace {

void FindStars(const engine::Component& owner, const std::string& side,
               std::vector<engine::Ref<engine::Animator>>& into) {
  // Emptied first so that element i stays the child named Star i even if this runs again.
  into.clear();
  for (int i = 0; i < HeaderPVP::STAR_SLOTS; ++i) {
    into.emplace_back(engine::RequireChild<engine::Animator>(owner, side + "/Stars/Star" + std::to_string(i)));
  }
}

}  // namespace

void HeaderPVP::Awake() {
  playerAvatar = engine::RequireChild<engine::RawImage>(*this, "Player/Avatar");
  playerAvatarName = engine::RequireChild<engine::Text>(*this, "Player/Avatar/Letter");
  playerUserName = engine::RequireChild<engine::Text>(*this, "Player/Name");
  enemyAvatar = engine::RequireChild<engine::RawImage>(*this, "Enemy/Avatar");
  enemyAvatarName = engine::RequireChild<engine::Text>(*this, "Enemy/Avatar/Letter");
  enemyUserName = engine::RequireChild<engine::Text>(*this, "Enemy/Name");
  FindStars(*this, "Player", playerStars);
  FindStars(*this, "Enemy", enemyStars);
  crownKing = engine::RequireChild<engine::Animator>(*this, "Crown");
}

void HeaderPVP::SetData(const std::string& playerName, const std::string& playerBase64, const std::string& enemyName,
                        const std::string& enemyBase64) {
  if (playerUserName) playerUserName->SetText(MyUtils::ShownName(playerName));
  if (enemyUserName) enemyUserName->SetText(MyUtils::ShownName(enemyName));
  Brimble::SetAvatar(playerBase64, playerAvatar.Get(), playerName, playerAvatarName.Get());
  Brimble::SetAvatar(enemyBase64, enemyAvatar.Get(), enemyName, enemyAvatarName.Get());
  for (auto* side : {&playerStars, &enemyStars}) {
    for (auto& star : *side) {
      if (star) star->Play(PVP_SCORE_STAR_INIT, -1, 0);
    }
  }
  if (crownKing) crownKing->Play(PVP_SCORE_CROWN_INIT, -1, 0);
}

// Replays the win on the slots before index, so the row is complete even if an earlier call was
// missed. With index 2 and win false, stars 0 and 1 play the win and star 2 the fail. An index
// outside the row, such as 4 with four slots, leaves the stars alone and plays the crown.
bool HeaderPVP::SetStar(std::vector<engine::Ref<engine::Animator>>& stars, int index, bool win) {
  if (index < 0 || index >= static_cast<int>(stars.size())) {
    MyUtils::PlayAnim(crownKing.Get(), PVP_SCORE_CROWN_WIN);
    return false;
  }
  for (int i = 0; i < index; ++i) MyUtils::PlayAnim(stars[i].Get(), PVP_SCORE_STAR_WIN);
  MyUtils::PlayAnim(stars[index].Get(), win ? PVP_SCORE_STAR_WIN : PVP_SCORE_STAR_FAIL);
  return true;
}

void HeaderPVP::SetPlayerStar(int index, bool win, bool needShowWin) {
  (void)needShowWin;  // the player's crown is the win, shown by the match itself
  SetStar(playerStars, index, win);
}

void HeaderPVP::SetEnemyStar(int index, bool win, bool needShowLose) {
  Brimble::Log("SetEnemyStar => index: " + std::to_string(index) + " -- win: " + (win ? "True" : "False") +
               " -- needShowLose: " + (needShowLose ? "True" : "False"));
  // The loss needs both conditions, so the popup can update the header after a decided match by
  // passing needShowLose as false.
  if (!SetStar(enemyStars, index, win) && needShowLose) {
    if (PopupPvP* match = popupPvP.Get()) match->ShowLose();
  }
}

engine::Vec3 HeaderPVP::GetStarPos(int index) const {
  const engine::Animator* slot = index >= 0 && index < static_cast<int>(playerStars.size())
                                     ? playerStars[static_cast<std::size_t>(index)].Get()
                                     : crownKing.Get();
  // Without the widget the origin is returned.
  return slot ? slot->transform()->position() : engine::Vec3{};
}
