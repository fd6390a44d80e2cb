/*
 * Signs the player in and carries requests across the platform's replies with two flags.
 * ShowLeaderBoard without a sign-in raises needShowLeaderBoard and signs in; the reply posts the
 * star total, and the reply to that post clears the flag and opens the view.
 * AuthenticateUser(true) instead leads through PushUserInfoToCloud to the match popup. SetPlatform
 * has to supply the client first, since without one signing in only logs.
 */
#include "game/leaderboard/GameCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Ref.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "sdk/clients/leaderboard/LeaderboardClient.h"

GameCenter* GameCenter::instance = nullptr;

namespace {

// A function-local static, shared by every GameCenter and ready at first use.
sdk::LeaderboardClient*& Platform() {
  static sdk::LeaderboardClient* client = nullptr;
  return client;
}

}  // namespace

void GameCenter::SetPlatform(sdk::LeaderboardClient* client) { Platform() = client; }

void GameCenter::Configure(const engine::Properties& properties) {
  leaderboardIds[LEADER_BOARD_STARS] = properties.String("stars", leaderboardIds[LEADER_BOARD_STARS]);
  leaderboardIds[LEADER_BOARD_PVP] = properties.String("pvp", leaderboardIds[LEADER_BOARD_PVP]);
  leaderboardIds[LEADER_BOARD_CROWNS] = properties.String("crowns", leaderboardIds[LEADER_BOARD_CROWNS]);
}

void GameCenter::Awake() {
  if (instance && instance != this) {
    // The whole object goes, not only this component; OnDestroy then leaves the surviving instance
    // alone.
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
}

void GameCenter::Update() {
  // A player meets a bot only after learning to pour.
  if (listImportChecked || instance != this || !UserData::Instance().tutorialCompleted) return;
  // Raised before the import, so it is tried once per component whatever its outcome.
  listImportChecked = true;
  LBPvPListInfo::Instance().ImportWhenDue();
}

void GameCenter::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameCenter::AuthenticateUser(bool openPVP) {
  // Replaces an earlier request: a later call with false drops a pending match popup.
  needOpenPVP = openPVP;
  sdk::LeaderboardClient* client = Platform();
  if (!client) {
    Brimble::Log("GameCenter: no platform leaderboard; the player stays signed out");
    return;
  }
  // A reply may come after this component is gone; the Ref then gives null.
  engine::Ref<GameCenter> self(this);
  client->SignIn([self](bool signedIn) {
    GameCenter* center = self.Get();
    if (!center) return;
    center->loginSuccessful = signedIn;
    Brimble::Log(std::string("GameCenter: sign-in ") + (signedIn ? "succeeded" : "failed"));
    if (!signedIn) return;
    if (center->needOpenPVP) center->PushUserInfoToCloud();
    // The view opens once the player's best is on it.
    if (center->needShowLeaderBoard)
      center->PostScoreOnLeaderBoard(UserData::Instance().CountTotalStars(), LEADER_BOARD_STARS);
  });
}

const std::string& GameCenter::LeaderboardId(int typeBoard) const {
  // Static because a reference to it is returned.
  static const std::string fallback = DEFAULT_LEADER_BOARD;
  // Types 0 to 2 pick a configured identifier; -1 or 3 gets the fallback.
  if (typeBoard < 0 || typeBoard >= static_cast<int>(leaderboardIds.size())) return fallback;
  return leaderboardIds[static_cast<std::size_t>(typeBoard)];
}

void GameCenter::PostScoreOnLeaderBoard(int myScore, int typeBoard) {
  sdk::LeaderboardClient* client = Platform();
  if (!loginSuccessful || !client) return;
  engine::Ref<GameCenter> self(this);
  client->ReportScore(LeaderboardId(typeBoard), myScore, [self](bool reported) {
    GameCenter* center = self.Get();
    if (!center || !reported || !center->needShowLeaderBoard) return;
    // Cleared before the view opens, so a later score post does not open it again.
    center->needShowLeaderBoard = false;
    center->ShowLeaderBoard();
  });
}

void GameCenter::ShowLeaderBoard() {
  sdk::LeaderboardClient* client = Platform();
  if (loginSuccessful && client) {
    client->ShowLeaderboard();
    return;
  }
  // Must be set before signing in, as the reply reads it.
  needShowLeaderBoard = true;
  AuthenticateUser(false);
}

void GameCenter::PushUserInfoToCloud() {
  UserData& user = UserData::Instance();
  LBPvPListInfo::Instance().UpdateUser(user.UserName(), user.UserDisplayName(), user.UserAvatarBase64(), user.UserID(),
                                       user.pvpWon, user.pvpLost);
  SendUserInfoToCloud();
}

void GameCenter::SendUserInfoToCloud() {
  // The platform has no picture of its user to wait for.
  UserData& user = UserData::Instance();
  user.SetLastTimeSendUser(UserData::GetNow());
  if (!needOpenPVP) return;
  needOpenPVP = false;
  if (Brimble* controller = Brimble::instance) controller->ShowPopupPVP();
}
