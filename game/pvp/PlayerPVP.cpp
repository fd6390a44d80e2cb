/*
 * Looks up the widgets of a player card by child path and writes one side's name, counters and
 * avatar into them, with the ready note's active flag as the card's only state.
 */
#include "game/pvp/PlayerPVP.h"

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/DisplayName.h"
#include "game/shell/Brimble.h"

void PlayerPVP::Awake() {
  flagImage = engine::RequireChild<engine::RawImage>(*this, "Avatar");
  nameText = engine::RequireChild<engine::Text>(*this, "Avatar/Letter");
  userName = engine::RequireChild<engine::Text>(*this, "Name");
  wonText = engine::RequireChild<engine::Text>(*this, "Won/Value");
  lostText = engine::RequireChild<engine::Text>(*this, "Lost/Value");
  crownKing = engine::RequireChildObject(*this, "Crown");
  stickyNote = engine::RequireChildObject(*this, "Ready");
}

void PlayerPVP::SetData(const std::string& uName, int won, int lose, const std::string& base64) {
  if (userName) userName->SetText(MyUtils::ShownName(uName));
  if (wonText) wonText->SetText(std::to_string(won));
  if (lostText) lostText->SetText(std::to_string(lose));
  Brimble::SetAvatar(base64, flagImage.Get(), uName, nameText.Get());
  // New data takes the ready note down, so a caller that refreshes a card in mid-wait has to read
  // GetReady before and restore it after.
  ShowReady(false);
}

void PlayerPVP::ShowReady(bool value) {
  if (stickyNote) stickyNote->SetActive(value);
}

// A card without a note counts as not ready.
bool PlayerPVP::GetReady() const { return stickyNote && stickyNote->activeSelf(); }

void PlayerPVP::SetDefaultUserName() {
  if (userName) userName->SetText("......");
}
