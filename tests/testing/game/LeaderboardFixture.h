#pragma once
// A device leaderboard laid out before the game starts, and what the
// leaderboard screen shows of it: the rows in view, read off their labels.
#include <string>
#include <vector>

class LeaderBoardItem;
class PopupPvPLeaderBoard;

namespace testing_support {
class GameHarness;
}

namespace leaderboard_fixture {

// A player who has won a first level, which opens the match screens.
void FinishFirstLevel();
// A bot as a match lists it: id "Bot " + name; with an avatar, the full
// Base64 JPEG text of bot picture `avatar` ("flag/avatar_" + three digits).
void AddBot(const std::string& name, int won, int lost, int avatar = 0);
// The player's own entry, with the player record's counters set to match
// (and a first level won).
void AddPlayer(int won, int lost);
// Sorts the list and writes it, as the game leaves it after a match.
void SaveList();

// Taps the main menu's leaderboard button; the screen, or nullptr.
PopupPvPLeaderBoard* OpenLeaderboard(testing_support::GameHarness& game);

struct ShownRow {
  std::string rank;
  std::string name;
  std::string won;
  std::string lost;
  int style = -1;  // the background style on show
  bool operator==(const ShownRow&) const = default;
};
ShownRow Read(const LeaderBoardItem& row);
// The rows that overlap the list's view, top first.
std::vector<ShownRow> RowsInView(const PopupPvPLeaderBoard& screen);

}  // namespace leaderboard_fixture
