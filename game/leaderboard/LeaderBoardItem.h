#pragma once
// One row of the PvP leaderboard: avatar, name, wins, losses and rank over a
// background and a rank badge in one of several styles. Style 0 marks the
// player's own row, style k the row of rank k, and the last style every rank
// at or beyond it.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

class LeaderBoardItem : public engine::Behaviour {
  ENGINE_COMPONENT(LeaderBoardItem)

 public:
  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  void SetData(int rank, int numWon, int numLost, const std::string& avatarBase64, const std::string& dName,
               const std::string& userName);
  // Shows the entry at bgType alone in both style lists.
  void SetBGType(int bgType);

  engine::Ref<engine::RawImage> avatar;
  engine::Ref<engine::Text> avatarName;  // the letter over a blank avatar
  engine::Ref<engine::Text> displayName;
  engine::Ref<engine::Text> won;
  engine::Ref<engine::Text> lost;
  engine::Ref<engine::Text> numRanking;
  std::vector<engine::Ref<engine::GameObject>> listRanking;
  std::vector<engine::Ref<engine::GameObject>> listRankingBorder;

 private:
  std::string avatarPath = "Avatar/Picture";
  std::string avatarNamePath = "Avatar/Letter";
  std::string displayNamePath = "Name";
  std::string wonPath = "Won/Value";
  std::string lostPath = "Lost/Value";
  std::string numRankingPath = "Badge/Rank";
  std::vector<std::string> rankingPaths{"Background/Me", "Background/First", "Background/Second", "Background/Third",
                                        "Background/Other"};
  std::vector<std::string> rankingBorderPaths{"Badge/Me", "Badge/First", "Badge/Second", "Badge/Third", "Badge/Other"};
};
