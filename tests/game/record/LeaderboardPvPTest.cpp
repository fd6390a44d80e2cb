// The PvP leaderboard kept on the device: its order, replace-or-add by id,
// its file across a restart and when damaged, and the snapshot imports.
#include <filesystem>

#include "RecordFixture.h"
#include "game/record/LBPvPListInfo.h"

namespace {

// Drives the LBPvPListInfo singleton and its file in the fixture's data folder. Entries arrive
// through UpdateUser or an import, Ids reads the resulting order back, and Restart drops the
// singletons so that the next access has to load from disk. The list is dropped before and after
// each test, so no entries carry over, with the base fixture set up first and taken down last.
// Import timing is tested by fixing the engine's clock.
class LeaderboardPvP : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    LBPvPListInfo::ResetInstance();
  }
  void TearDown() override {
    LBPvPListInfo::ResetInstance();
    RecordFixture::TearDown();
  }
  // The process starts again on the same data folder.
  static void Restart() {
    // Both singletons go, because the list takes the player's id and counters from the user
    // record.
    LBPvPListInfo::ResetInstance();
    UserData::ResetInstance();
  }
  static std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const auto& entry : LBPvPListInfo::Instance().listItemInfo) ids.push_back(entry->id);
    return ids;
  }
  static void Bot(const std::string& name, int won, int lost) {
    // The name serves as user name and display name, and the id gets a prefix: Bot("a", 5, 3) is
    // listed as "Bot a".
    LBPvPListInfo::Instance().UpdateUser(name, name, "", "Bot " + name, won, lost);
  }
  std::filesystem::path ListPath() const { return dir / LBPvPListInfo::SAVED_FN; }
};

TEST_F(LeaderboardPvP, RanksByWinsThenFewerLosses) {
  Bot("a", 5, 3);
  Bot("b", 5, 2);
  Bot("c", 6, 9);
  Bot("d", 0, 0);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"Bot c", "Bot b", "Bot a", "Bot d"}));
  const LBPvPItemInfo five(" ", "", "", 5, 2);
  struct Case {
    int won, lost, expected;
  };
  // A result of 1 means the left entry ranks higher. Against 5-2, 6-9 wins on wins alone, 5-1 wins
  // by fewer losses, and 4-0 loses although it has no losses at all.
  for (const Case& c : {Case{6, 9, 1}, Case{5, 1, 1}, Case{5, 2, 0}, Case{5, 3, -1}, Case{4, 0, -1}}) {
    EXPECT_EQ(LBPvPItemInfo("", "", "", c.won, c.lost).CompareTo(five), c.expected) << c.won << "-" << c.lost;
  }
}

TEST_F(LeaderboardPvP, AnEntryIsReplacedByItsIdOrAdded) {
  Bot("a", 1, 0);
  Bot("b", 2, 0);
  LBPvPListInfo& list = LBPvPListInfo::Instance();
  ASSERT_EQ(Ids(), (std::vector<std::string>{"Bot b", "Bot a"}));
  // The same id with new counters takes the old entry's place, then climbs.
  list.UpdateUser("a2", "A two", "", "Bot a", 3, 1);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"Bot a", "Bot b"}));
  EXPECT_EQ(list.GetUser(0)->displayName, "A two");
  EXPECT_EQ(list.GetUser(0)->pvpLost, 1);
  // A new id adds one entry.
  Bot("c", 0, 4);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"Bot a", "Bot b", "Bot c"}));
  EXPECT_EQ(list.GetUserIndex("Bot c"), 2);
  EXPECT_EQ(list.GetUserIndex("Bot x"), -1);
  // Three entries occupy positions 0 to 2, so -1 and 3 are the nearest values outside; these and
  // an unknown id must give null.
  EXPECT_EQ(list.GetUser(-1), nullptr);
  EXPECT_EQ(list.GetUser(3), nullptr);
  EXPECT_EQ(list.GetUser("Bot x"), nullptr);
  EXPECT_EQ(list.GetUser("Bot b")->pvpWon, 2);
}

TEST_F(LeaderboardPvP, TheFileReloadsToTheSameOrderAfterARestart) {
  Bot("a", 1, 5);
  Bot("b", 4, 0);
  Bot("c", 1, 2);
  // The order is b, c, a: b has the most wins, and at one win each c has 2 losses against 5. It
  // differs from the order of adding, so a reload that merely kept that order would fail.
  const std::vector<std::string> before = Ids();
  Restart();
  ASSERT_TRUE(LBPvPListInfo::Instance().HasList());
  EXPECT_EQ(Ids(), before);
  EXPECT_EQ(LBPvPListInfo::Instance().GetUser("Bot a")->pvpLost, 5);
  EXPECT_EQ(LBPvPListInfo::Instance().GetUser("Bot b")->pvpWon, 4);
}

TEST_F(LeaderboardPvP, ADamagedFileIsKeptAsideAndAFreshListStarts) {
  // Written before the list is first asked for, so that loading meets the damaged text; the log
  // capture has to exist by then as well.
  testing_support::WriteFile(ListPath(), "not a leaderboard");
  testing_support::LogCapture log;
  LBPvPListInfo& list = LBPvPListInfo::Instance();
  EXPECT_FALSE(list.HasList());
  EXPECT_TRUE(std::filesystem::exists(dir / "leaderBoardPvP.dat.bad"));
  EXPECT_TRUE(log.Contains("holds no usable record"));
  // The fresh list starts with the player alone and is saved over the damaged one.
  EXPECT_TRUE(list.ImportWhenDue());
  Restart();
  EXPECT_EQ(Ids(), (std::vector<std::string>{UserData::Instance().UserID()}));
}

TEST_F(LeaderboardPvP, AFolderInPlaceOfTheFileIsLeftAloneAndNotSavedOver) {
  // A folder under the file's name can neither be read as a list nor be written over as one.
  std::filesystem::create_directory(ListPath());
  LBPvPListInfo& list = LBPvPListInfo::Instance();
  list.ImportWhenDue();
  EXPECT_TRUE(list.HasList());  // the mode still opens for this run
  EXPECT_TRUE(std::filesystem::is_directory(ListPath()));
}

TEST_F(LeaderboardPvP, TheFirstImportListsThePlayerAlone) {
  UserData& user = UserData::Instance();
  user.pvpWon = 2;
  user.pvpLost = 1;
  LBPvPListInfo& list = LBPvPListInfo::Instance();
  ASSERT_FALSE(list.HasList());
  EXPECT_TRUE(list.ImportWhenDue());
  ASSERT_EQ(list.listItemInfo.size(), 1u);
  const LBPvPItemInfo& me = *list.GetUser(0);
  EXPECT_EQ(me.id, user.UserID());
  EXPECT_EQ(me.userName, user.UserName());
  EXPECT_EQ(me.pvpWon, 2);
  EXPECT_EQ(me.pvpLost, 1);
  // The ranking counts from 0, so the only entry has rank 0.
  EXPECT_EQ(list.GetMyCurrentRanking(), 0);
  EXPECT_EQ(list.LastRefreshTime(), UserData::GetNow());
  // Not due again until the interval has passed.
  EXPECT_FALSE(list.ImportWhenDue());
}

TEST_F(LeaderboardPvP, TheOwnListIsImportedAgainAfterTheInterval) {
  UserData& user = UserData::Instance();
  LBPvPListInfo& list = LBPvPListInfo::Instance();
  list.ImportWhenDue();
  Bot("a", 3, 0);
  list.UpdateUser(user.UserName(), user.UserDisplayName(), "", user.UserID(), 5, 2);
  // The record lost its counters; the leaderboard still holds them.
  user.pvpWon = 0;
  user.pvpLost = 0;
  struct Case {
    double intervalHours;
    int hoursLater;
    bool imported;
  };
  // An interval of 0 or below falls back to 72 hours, shown by the refusal at 71 and the import at
  // 72. A positive interval is used as given, and an import is due as soon as the full interval
  // has passed.
  for (const Case& c :
       {Case{0, 71, false}, Case{0, 72, true}, Case{-5, 72, true}, Case{2, 1, false}, Case{2, 2, true}}) {
    SCOPED_TRACE(std::to_string(c.intervalHours) + " h, " + std::to_string(c.hoursLater) + " h later");
    user.pvp_leaderboard_interval = c.intervalHours;
    const engine::DateTime last = list.lastRefreshTime;
    engine::DateTime::FixClock(last.AddSeconds(c.hoursLater * 3600), 0);
    EXPECT_EQ(list.ImportWhenDue(), c.imported);
    // An import moves the refresh time, so it is put back to let each case measure from the same
    // moment.
    list.lastRefreshTime = last;
  }
  // The import restored the record's counters from the player's own entry, instead of overwriting
  // that entry with zeros.
  EXPECT_EQ(user.pvpWon, 5);
  EXPECT_EQ(user.pvpLost, 2);
  EXPECT_EQ(Ids(), (std::vector<std::string>{user.UserID(), "Bot a"}));
}

TEST_F(LeaderboardPvP, ASnapshotMergesThePlayersEntryIntoTheRecord) {
  UserData& user = UserData::Instance();
  user.pvpWon = 4;
  user.pvpLost = 6;
  // Entries are keyed by user name and hold their fields as text. The last one has no display name
  // or loss count, and its win count is not a number, which must be read as 0 without dropping the
  // entry.
  const LBPvPSnapshot snapshot = {
      {"bob", {{"displayName", "Bob"}, {"id", "Bot bob"}, {"pvpWon", "9"}, {"pvpLost", "1"}}},
      {"me", {{"displayName", "Me!"}, {"id", user.UserID()}, {"pvpWon", "7"}, {"pvpLost", "2"}}},
      {"ann", {{"id", "Bot ann"}, {"pvpWon", "x"}}},
  };
  LBPvPListInfo& list = LBPvPListInfo::Instance();
  list.RefreshData(snapshot);
  EXPECT_EQ(user.userName, "me");
  EXPECT_EQ(user.displayName, "Me!");
  EXPECT_EQ(user.pvpWon, 7);   // more in the snapshot: raised
  EXPECT_EQ(user.pvpLost, 6);  // fewer in the snapshot: the record's stays
  EXPECT_EQ(Ids(), (std::vector<std::string>{"Bot bob", user.UserID(), "Bot ann"}));
  // The merged count goes back into the player's entry, so it holds the record's 6 losses and not
  // the 2 from the snapshot.
  EXPECT_EQ(list.GetUser(user.UserID())->pvpLost, 6);
  EXPECT_EQ(list.GetUser("Bot ann")->pvpWon, 0);
}

}  // namespace
