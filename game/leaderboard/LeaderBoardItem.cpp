/*
 * Fills one row from plain values. Configure takes child paths and Awake resolves them to
 * components, so Configure has to run first; SetData can then be called repeatedly to reuse the
 * row for another entry. It ends by picking a style, which SetBGType applies by switching one
 * object on and the others in each list off.
 */
#include "game/leaderboard/LeaderBoardItem.h"

#include <algorithm>

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/DisplayName.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"

void LeaderBoardItem::Configure(const engine::Properties& properties) {
  avatarPath = properties.String("avatar", avatarPath);
  avatarNamePath = properties.String("avatarName", avatarNamePath);
  displayNamePath = properties.String("displayName", displayNamePath);
  wonPath = properties.String("won", wonPath);
  lostPath = properties.String("lost", lostPath);
  numRankingPath = properties.String("numRanking", numRankingPath);
  // Lists are replaced as a whole, and only when the key is present, so the default styles survive
  // an absent key.
  if (properties.Has("listRanking")) rankingPaths = properties.Strings("listRanking");
  if (properties.Has("listRankingBorder")) rankingBorderPaths = properties.Strings("listRankingBorder");
}

void LeaderBoardItem::Awake() {
  avatar = engine::RequireChild<engine::RawImage>(*this, avatarPath);
  avatarName = engine::RequireChild<engine::Text>(*this, avatarNamePath);
  displayName = engine::RequireChild<engine::Text>(*this, displayNamePath);
  won = engine::RequireChild<engine::Text>(*this, wonPath);
  lost = engine::RequireChild<engine::Text>(*this, lostPath);
  numRanking = engine::RequireChild<engine::Text>(*this, numRankingPath);
  // One entry per path, whatever the lookup gives, so an index stays the style number.
  for (const std::string& path : rankingPaths) listRanking.emplace_back(engine::RequireChildObject(*this, path));
  for (const std::string& path : rankingBorderPaths) {
    listRankingBorder.emplace_back(engine::RequireChildObject(*this, path));
  }
}

void LeaderBoardItem::SetData(int rank, int numWon, int numLost, const std::string& avatarBase64,
                              const std::string& dName, const std::string& userName) {
  Brimble::SetAvatar(avatarBase64, avatar.Get(), dName, avatarName.Get());
  if (displayName) displayName->SetText(MyUtils::ShownName(dName));
  if (won) won->SetText(std::to_string(numWon));
  if (lost) lost->SetText(std::to_string(numLost));
  if (numRanking) numRanking->SetText(std::to_string(rank));
  // With five styles this is 4: rank 2 takes style 2, rank 7 takes 4. An empty list gives 0
  // instead of -1.
  const int lastStyle = std::max(static_cast<int>(listRanking.size()) - 1, 0);
  SetBGType(userName == UserData::Instance().UserName() ? 0 : std::min(rank, lastStyle));
}

void LeaderBoardItem::SetBGType(int bgType) {
  for (const auto* styles : {&listRanking, &listRankingBorder}) {
    for (std::size_t i = 0; i < styles->size(); ++i) {
      // A bgType outside a list switches all its entries off.
      if (engine::GameObject* style = (*styles)[i].Get()) style->SetActive(static_cast<int>(i) == bgType);
    }
  }
}
