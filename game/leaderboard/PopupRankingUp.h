#pragma once
// The climb after a won match, shown over the match screen: the player's
// rank before and after, the player beside the entry just overtaken. When
// its animation ends it hands back to the match screen BACK_TO_PVP_SECONDS later.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/shell/PopupBase.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

class PopupRankingUp : public PopupBase {
  ENGINE_COMPONENT(PopupRankingUp)
  ENGINE_METHODS(PopupRankingUp, AnimatorEndHandler)

 public:
  static constexpr float SOUND_UNLOCK_DELAY = 1.8f;
  static constexpr float SOUND_CONGRAT_DELAY = 3.5f;
  static constexpr float BACK_TO_PVP_SECONDS = 2;

  void Awake() override;
  void Show(bool value) override;

  // myRank: the player's rank before the match; enemyRank: the player's
  // rank now; the enemy values are those of the entry now right below.
  void SetData(int myRank, const std::string& myAvatarBase64, const std::string& myDName, int myNumWon, int myNumLost,
               int enemyRank, const std::string& enemyAvatarBase64, const std::string& enemyDName, int enemyNumWon,
               int enemyNumLost);
  // Called by the screen's animation when it ends.
  void AnimatorEndHandler();
  engine::Sequence DelayShowPopupPVP(float delay);

  engine::Ref<engine::Text> rankUp;
  engine::Ref<engine::Text> rankDown;
  engine::Ref<engine::Text> myDisplayName;
  engine::Ref<engine::Text> myWon;
  engine::Ref<engine::Text> myLost;
  engine::Ref<engine::Text> enemyDisplayName;
  engine::Ref<engine::Text> enemyWon;
  engine::Ref<engine::Text> enemyLost;
  engine::Ref<engine::RawImage> myAvatar;
  engine::Ref<engine::RawImage> enemyAvatar;
  engine::Ref<engine::Text> myAvatarName;
  engine::Ref<engine::Text> enemyAvatarName;

 private:
  engine::SequenceHandle backToPvP;
};
