#pragma once
// The bridge to the platform's leaderboard and sign-in service: posts scores
// to three platform leaderboards and opens the platform's view once the
// player is signed in. One per scene; a second copy removes itself. Once the
// player has won a first level it also brings the device's PvP list up to
// date, once a run (the first list, which opens the mode, or the periodic
// re-import): no list reaches or leaves the device.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"

namespace sdk {
class LeaderboardClient;
}

class GameCenter : public engine::Behaviour {
  ENGINE_COMPONENT(GameCenter)

 public:
  static constexpr int LEADER_BOARD_STARS = 0;
  static constexpr int LEADER_BOARD_PVP = 1;
  static constexpr int LEADER_BOARD_CROWNS = 2;
  // Where a score of any other type goes.
  static constexpr const char* DEFAULT_LEADER_BOARD = "stars_leaderboard";

  static GameCenter* instance;
  // The platform service; null (the default) keeps the player signed out.
  static void SetPlatform(sdk::LeaderboardClient* client);

  // Keys: stars, pvp, crowns (the platform leaderboards' identifiers).
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Signs in; openPVP opens the match screen once the player's entry is pushed.
  void AuthenticateUser(bool openPVP);
  void PostScoreOnLeaderBoard(int myScore, int typeBoard);
  void ShowLeaderBoard();
  // Writes the player's entry into the device's PvP list, then SendUserInfoToCloud().
  void PushUserInfoToCloud();
  void SendUserInfoToCloud();
  bool LoginSuccessful() const { return loginSuccessful; }

  bool loginSuccessful = false;
  bool needShowLeaderBoard = false;
  bool needOpenPVP = false;

 private:
  const std::string& LeaderboardId(int typeBoard) const;

  bool listImportChecked = false;

  std::array<std::string, 3> leaderboardIds{"stars_leaderboard", "pvp_leaderboard", "crowns_leaderboard"};
};
