#pragma once
// The match header: both sides' avatars and names, one star slot per level
// but the last, and the crown both sides race to. The bot's result on the
// crown is the player's loss.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class RawImage;
class Text;
}  // namespace engine
class PopupPvP;

class HeaderPVP : public engine::Behaviour {
  ENGINE_COMPONENT(HeaderPVP)

 public:
  static constexpr std::string_view PVP_SCORE_STAR_INIT = "pvp score star init";
  static constexpr std::string_view PVP_SCORE_STAR_FAIL = "pvp score star fail";
  static constexpr std::string_view PVP_SCORE_STAR_WIN = "pvp score star win";
  static constexpr std::string_view PVP_SCORE_CROWN_INIT = "pvp score crown init";
  static constexpr std::string_view PVP_SCORE_CROWN_WIN = "pvp score crown win";
  static constexpr int STAR_SLOTS = 4;

  void Awake() override;

  void SetData(const std::string& playerName, const std::string& playerBase64, const std::string& enemyName,
               const std::string& enemyBase64);
  void SetPlayerStar(int index, bool win, bool needShowWin);
  // The bot's result past its last slot, with needShowLose, ends the match lost.
  void SetEnemyStar(int index, bool win, bool needShowLose);
  // World position of the player's slot, or of the crown past the slots.
  engine::Vec3 GetStarPos(int index) const;

  engine::Ref<engine::RawImage> playerAvatar;
  engine::Ref<engine::Text> playerAvatarName;
  engine::Ref<engine::Text> playerUserName;
  std::vector<engine::Ref<engine::Animator>> playerStars;
  engine::Ref<engine::RawImage> enemyAvatar;
  engine::Ref<engine::Text> enemyAvatarName;
  engine::Ref<engine::Text> enemyUserName;
  std::vector<engine::Ref<engine::Animator>> enemyStars;
  engine::Ref<engine::Animator> crownKing;
  engine::Ref<PopupPvP> popupPvP;

 private:
  // True when the index fell on a slot; otherwise the crown was played.
  bool SetStar(std::vector<engine::Ref<engine::Animator>>& stars, int index, bool win);
};
