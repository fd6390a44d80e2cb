/*
 * Fills the process-wide leaderboard list and player record, then reads the leaderboard screen
 * back as plain text rows a test can compare. AddBot and AddPlayer only append, so SaveList must
 * come after them to put the entries in order. OpenLeaderboard needs a started game, and the
 * screen it returns is what RowsInView reads, turning each visible row into a ShownRow through
 * Read.
 */
#include "testing/game/LeaderboardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/io/Base64.h"
#include "engine/io/Image.h"
#include "engine/sprite/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/delivery/ResourceManager.h"
#include "game/helpers/RectHelpers.h"
#include "game/leaderboard/LeaderBoardItem.h"
#include "game/leaderboard/PopupPvPLeaderBoard.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "testing/game/GameHarness.h"

namespace leaderboard_fixture {

namespace {

// Loads the bot picture, turns it the right way up and encodes it. A missing picture fails the
// test but does not stop it: the entry then just has no avatar text.
std::string AvatarText(int avatar) {
  char path[32];
  // Avatar 7 gives "flag/avatar_007".
  std::snprintf(path, sizeof path, "flag/avatar_%03d", avatar);
  auto texture = ResourceManager::Load<engine::Texture>(path);
  if (!texture) {
    ADD_FAILURE() << "no picture " << path;
    return {};
  }
  engine::ImageData image{texture->width(), texture->height(), {}};
  const std::span<const std::uint8_t> pixels = texture->pixels();
  // Four bytes a pixel, the layout the row copies below rely on.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  image.pixels.resize(pixels.size());
  // Textures keep rows bottom-up, files top-down.
  for (int y = 0; y < image.height; ++y) {
    // With three rows, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(image.height - 1 - y) * row,
                pixels.data() + static_cast<std::size_t>(y) * row, row);
  }
  return engine::Base64Encode(engine::EncodeJpeg(image));
}

// The marker tells a label that is not there from one that is there but empty.
std::string TextOf(const engine::Text* text) { return text ? text->text() : "<missing>"; }

}  // namespace

void FinishFirstLevel() { UserData::Instance().tutorialCompleted = true; }

void AddBot(const std::string& name, int won, int lost, int avatar) {
  // An avatar of zero or less leaves the text empty and loads no picture.
  auto entry = std::make_unique<LBPvPItemInfo>(name, name, avatar > 0 ? AvatarText(avatar) : "", won, lost);
  entry->id = "Bot " + name;
  LBPvPListInfo::Instance().listItemInfo.push_back(std::move(entry));
}

void AddPlayer(int won, int lost) {
  FinishFirstLevel();
  UserData& user = UserData::Instance();
  user.pvpWon = won;
  user.pvpLost = lost;
  auto entry = std::make_unique<LBPvPItemInfo>(user.UserName(), user.UserDisplayName(), "", won, lost);
  // The entry carries the player's own user id, where bots get one made from their name.
  entry->id = user.UserID();
  LBPvPListInfo::Instance().listItemInfo.push_back(std::move(entry));
}

void SaveList() {
  LBPvPListInfo& list = LBPvPListInfo::Instance();
  list.lastRefreshTime = UserData::GetNow();
  list.SortList();
}

PopupPvPLeaderBoard* OpenLeaderboard(testing_support::GameHarness& game) {
  // A missed tap is recorded but does not return, so the caller must still check the result; the
  // cast also gives nullptr when the slot is empty or holds another kind of screen.
  EXPECT_TRUE(game.Tap("Game/Canvas/Popups/Popup Main Menu/Bottom/TopPvP"));
  game.Frames(1);
  return dynamic_cast<PopupPvPLeaderBoard*>(game.Screen(Brimble::POPUP_PVP_LEADERBOARD));
}

ShownRow Read(const LeaderBoardItem& row) {
  ShownRow shown{TextOf(row.numRanking.Get()), TextOf(row.displayName.Get()), TextOf(row.won.Get()),
                 TextOf(row.lost.Get()), -1};
  for (std::size_t i = 0; i < row.listRanking.size(); ++i) {
    // The style is the index of the active background: if only the third is active it is 2, if
    // none is it stays -1, and if several are the last one wins.
    if (row.listRanking[i] && row.listRanking[i]->activeSelf()) shown.style = static_cast<int>(i);
  }
  return shown;
}

std::vector<ShownRow> RowsInView(const PopupPvPLeaderBoard& screen) {
  const engine::RectTransform* view = screen.ScrollRectTrans();
  std::vector<std::pair<float, ShownRow>> rows;
  for (LeaderBoardItem* row : screen.BuiltRows()) {
    auto* rect = row->GetComponent<engine::RectTransform>();
    // Built rows may be inactive or scrolled out of sight, so both are checked; without a view
    // nothing counts as shown.
    if (!view || !rect || !row->gameObject()->activeInHierarchy() || !MyUtils::Overlaps(*rect, *view)) continue;
    // The height is negated so that an ascending sort puts the top row first: rows at y 300 and
    // 100 get keys -300 and -100.
    rows.push_back({-MyUtils::WorldRect(*rect).y, Read(*row)});
  }
  // Compares the keys alone, as ShownRow has no ordering; rows at the same height come in no fixed
  // order.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ShownRow> shown;
  for (auto& [depth, row] : rows) shown.push_back(std::move(row));
  return shown;
}

}  // namespace leaderboard_fixture
