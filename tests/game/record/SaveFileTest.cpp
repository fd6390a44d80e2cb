// The save file: its layout as a stream, round trips, the process-wide
// instance's load, and files that hold no usable record.
#include <sys/stat.h>

#include <fstream>
#include <limits>

#include "RecordFixture.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/RecordFile.h"

namespace {

using engine::nrbf::BinaryType;
using engine::nrbf::ClassLayout;
using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::Object;
using engine::nrbf::ObjectArray;
using engine::nrbf::PrimitiveType;

using SaveFile = RecordFixture;

// Turns a record into the stream that a save would hold. Comparing two of these strings covers the
// serialised members at once, so the round-trip tests need few checks on single fields.
std::string Bytes(const UserData& record) { return engine::nrbf::WriteRecord(record, MyUtils::RECORD_LIBRARY); }

// Progress in several categories and something in every kind of field.
void AddProgress(UserData& record) {
  // The arguments are category, level, stars and crown. Level 2 of category 1 is finished twice,
  // with 2 and then 3 stars, so its best is 3 and its retry table reads {0, 0, 1, 1}.
  record.UpdateLevelInfo(1, 1, 3, true);
  record.UpdateLevelInfo(1, 2, 2, false);
  record.UpdateLevelInfo(1, 2, 3, false);
  record.UpdateLevelInfo(2, 1, 1, false);
  // This creates category 5 while categories 3 and 4 stay null. The 2 stars earned here therefore
  // lie behind a gap, which the test of the mended totals relies on.
  record.UpdateLevelInfo(5, 3, 2, true);
  // A category made on first lookup starts locked, so the flag has to be set by hand to give the
  // round trip something other than the default.
  record.GetCategoryInfo(5)->unlocked = true;
  record.currentCategory = 5;
  record.currentLevel = 4;
  record.musicOn = false;
  record.totalCoin = 125;
  record.pvpWon = 7;
  record.lastServerTime = 1710151200;
  record.lastGameTime = 12.5f;
  record.pvp_leaderboard_interval = 72.0;
  // Called for its side effect: the first read stores the name made from the device id in
  // userName, and the field is then saved.
  record.UserName();
  record.SetFilterByLevels("hard");
  // Going through the accessor matters, because it brings the table to its full size before it is
  // indexed; the bare field may still be empty.
  record.ListWater()[4] = 1;
  record.ListUnlockedHand()[3] = true;
  record.SetLevel_coin_reward("0_10_20_30_50");
  // A Local date next to the Utc ones set by the fixed clock, so that the stream has to carry both
  // kinds.
  record.lastTimeSendUser = engine::DateTime::FromCivil(2024, 2, 1, 8, 0, 0, engine::DateTimeKind::Local);
}

// Loads with LoadFromFile directly, not through UserData::Instance(), so the result is what the
// file holds before the instance mends it. On failure it records a test failure and may return
// null, so callers check the pointer before using it.
std::unique_ptr<UserData> LoadSaved() {
  std::unique_ptr<UserData> loaded;
  EXPECT_EQ(MyUtils::LoadFromFile(loaded, UserData::SAVED_FN), MyUtils::RecordLoad::Loaded);
  return loaded;
}

TEST_F(SaveFile, FreshRecordRoundTrips) {
  UserData fresh;
  ASSERT_TRUE(MyUtils::SaveToFile(fresh, UserData::SAVED_FN));
  auto loaded = LoadSaved();
  ASSERT_TRUE(loaded);
  // Byte equality also covers members that have no check of their own below.
  EXPECT_EQ(Bytes(*loaded), Bytes(fresh));
  EXPECT_EQ(loaded->startDate, START);
  EXPECT_EQ(loaded->listCatInfo.Length(), 100u);
  ASSERT_NE(loaded->listCatInfo[1], nullptr);
  EXPECT_TRUE(loaded->listCatInfo[1]->unlocked);
  EXPECT_EQ(loaded->listCatInfo[1]->listLevelResult.Length(), 100000u);
  EXPECT_EQ(loaded->listCatInfo[2], nullptr);
  // The 100,000-slot tables are null runs: the whole file stays small.
  EXPECT_LE(std::filesystem::file_size(RecordPath()), 4096u);
}

TEST_F(SaveFile, ProgressInSeveralCategoriesRoundTrips) {
  UserData record;
  AddProgress(record);
  // The accessor grows this table to 100,000 entries. They are plain integers and not null
  // references, so they take about 400,000 bytes in the stream. AddProgress leaves the table
  // alone, which keeps the loop over every truncation affordable.
  record.ListRetryByLevel()[12] = 4;
  ASSERT_TRUE(MyUtils::SaveToFile(record, UserData::SAVED_FN));
  auto loaded = LoadSaved();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Bytes(*loaded), Bytes(record));
  // A unique id is category * 10000 + level: 10002 is level 2 of category 1, and 50003 below is
  // level 3 of category 5.
  const LevelInfo* level = loaded->GetLevelInfoByUID(10002);
  EXPECT_EQ(level->star, 3);
  EXPECT_EQ(level->listRetryByStar, (std::vector<std::int32_t>{0, 0, 1, 1}));
  // Both finishes of this level came without a crown, and they are counted all the same: the
  // counter runs until the first crown.
  EXPECT_EQ(level->retryToCrown, 2);
  EXPECT_TRUE(loaded->GetLevelInfoByUID(50003)->isCrown);
  EXPECT_TRUE(loaded->GetCategoryInfo(5)->unlocked);
  EXPECT_EQ(loaded->currentCategory, 5);
  EXPECT_FALSE(loaded->musicOn);
  EXPECT_EQ(loaded->totalCoin, 125);
  EXPECT_EQ(loaded->lastServerTime, 1710151200);
  EXPECT_EQ(loaded->lastGameTime, 12.5f);
  EXPECT_EQ(loaded->userName, record.userName);
  EXPECT_EQ(loaded->_filterByLevels, "hard");
  EXPECT_EQ(loaded->listRetryByLevel.size(), 100000u);
  EXPECT_EQ(loaded->listRetryByLevel[12], 4);
  EXPECT_EQ(loaded->levelCoinReward, (std::vector<std::int32_t>{0, 10, 20, 30, 50}));
  EXPECT_TRUE(loaded->listUnlockedHand[3]);
  EXPECT_EQ(loaded->lastTimeSendUser, record.lastTimeSendUser);
}

// One row of an expected class layout. The position of a row in its list counts too, since
// ExpectLayout compares members index by index.
struct ExpectedMember {
  const char* name;
  MemberType type;
};

void ExpectLayout(const ClassLayout& layout, const char* name, const std::vector<ExpectedMember>& members) {
  SCOPED_TRACE(name);
  EXPECT_EQ(layout.name, name);
  EXPECT_EQ(layout.library, MyUtils::RECORD_LIBRARY);
  // The sizes must match before the loop indexes both lists. A failed ASSERT leaves this helper
  // only; the calling test goes on with its next check.
  ASSERT_EQ(layout.members.size(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(layout.members[i].name, members[i].name) << "member " << i + 1;
    EXPECT_EQ(layout.members[i].type, members[i].type)
        << members[i].name << " is " << layout.members[i].type.Describe();
  }
}

TEST_F(SaveFile, StreamLayoutOfTheThreeRecords) {
  UserData record;
  AddProgress(record);
  // Reads into a generic graph instead of a UserData, so the checks see the names and types in the
  // stream itself and not what the binding makes of them. The references taken below point into
  // the graph held by this result, which must outlive them.
  auto read = engine::nrbf::Read(Bytes(record));
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  const Object& root = *read.value().root;

  const MemberType boolean = MemberType::Of(PrimitiveType::Boolean);
  const MemberType int32 = MemberType::Of(PrimitiveType::Int32);
  const MemberType int64 = MemberType::Of(PrimitiveType::Int64);
  const MemberType date = MemberType::Of(PrimitiveType::DateTime);
  const MemberType text = MemberType::Plain(BinaryType::String);
  const MemberType ints = MemberType::ArrayOf(PrimitiveType::Int32);
  const std::string lib = MyUtils::RECORD_LIBRARY;
  // Names, order and types together form the file format. A member that is added, renamed, moved
  // or given another type changes the saved stream and has to be changed in this table as well.
  ExpectLayout(*root.As<ClassObject>()->layout, "UserData",
               {{"firstPlaythoughCompleted", boolean},
                {"tutorialCompleted", boolean},
                {"currentCategory", int32},
                {"currentLevel", int32},
                {"listCatInfo", MemberType::ClassNamed("CategoryInfo[]", lib)},
                {"soundOn", boolean},
                {"musicOn", boolean},
                {"startDate", date},
                {"lastDate", date},
                {"numSessionInDay", int32},
                {"listRetryByLevel", ints},
                {"userName", text},
                {"id", text},
                {"avatarBase64", text},
                {"displayName", text},
                {"pvpWon", int32},
                {"pvpLost", int32},
                {"lastTimeSendUser", date},
                {"_filterByLevels", text},
                {"ads_disable", int64},
                {"ads_android_id", text},
                {"ads_android_banner", text},
                {"ads_android_interstitial", text},
                {"ads_android_video", text},
                {"ads_ios_id", text},
                {"ads_ios_banner", text},
                {"ads_ios_interstitial", text},
                {"ads_ios_video", text},
                {"fail_count_for_hint", int64},
                {"level_count_interstitial_ads", int64},
                {"force_update_version", text},
                {"url_playstore", text},
                {"url_appstore", text},
                {"url_timestamp", text},
                {"url_timestamp_param", text},
                {"get_time_interval", int64},
                {"daily_reward", text},
                {"level_coin_reward", text},
                {"levelCoinReward", ints},
                {"shop_water_unlock", int64},
                {"pvp_leaderboard_interval", MemberType::Of(PrimitiveType::Double)},
                {"ads_interstitial_fail", int64},
                {"first_levels_no_ads", int64},
                {"ad_interstitial_steps", text},
                {"adInterstitialRounds", ints},
                {"adInterstitialSteps", ints},
                {"stable_version_ios", text},
                {"stable_version_android", text},
                {"feature_rating", int64},
                {"_currentHandSkin", int32},
                {"data_shop_hand", text},
                {"listUnlockedHand", MemberType::ArrayOf(PrimitiveType::Boolean)},
                {"currentItemDR", int32},
                {"totalCoin", int32},
                {"totalHint", int32},
                {"listWater", ints},
                {"currentWater", int32},
                {"totalStars", int32},
                {"totalCrowns", int32},
                {"hasInternet", boolean},
                {"waitDayRating", int32},
                {"nextSeeRating", int64},
                {"lastStarRating", int32},
                {"isAcceptPolicy", boolean},
                {"lastServerTime", int64},
                {"lastGameTime", MemberType::Of(PrimitiveType::Single)}});

  // Member() gives a pointer to a variant, and std::get throws if the member holds something other
  // than an object reference. As() gives null for an object of another kind, which the next check
  // catches.
  const auto* categories = std::get<Object*>(*root.As<ClassObject>()->Member("listCatInfo"))->As<ObjectArray>();
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(categories->shape.length, 100);
  EXPECT_EQ(categories->elementType, MemberType::ClassNamed("CategoryInfo", lib));
  const Object& category = *std::get<Object*>(categories->items[1].value);
  // Category 1 is filled in a fresh record and AddProgress gives it levels, so one path from the
  // root reaches all three classes.
  ExpectLayout(*category.As<ClassObject>()->layout, "CategoryInfo",
               {{"catId", int32},
                {"unlocked", boolean},
                {"isComplete", boolean},
                {"listLevelResult", MemberType::ClassNamed("LevelInfo[]", lib)}});
  const auto* levels = std::get<Object*>(*category.As<ClassObject>()->Member("listLevelResult"))->As<ObjectArray>();
  EXPECT_EQ(levels->shape.length, 100000);
  ExpectLayout(
      *std::get<Object*>(levels->items[0].value)->As<ClassObject>()->layout, "LevelInfo",
      {{"levelId", int32}, {"star", int32}, {"listRetryByStar", ints}, {"isCrown", boolean}, {"retryToCrown", int32}});
}

TEST_F(SaveFile, InstanceLoadsTheFileAndLogs) {
  {
    // Each step gets a log capture with its own scope, so a message found here was written by this
    // step and not by an earlier one.
    testing_support::LogCapture log;
    UserData::Instance();
    EXPECT_TRUE(log.Contains("File not found : userData.dat"));
    // A missing file is no error: the instance starts from defaults, and nothing is written to
    // disk until a save is asked for.
    EXPECT_FALSE(std::filesystem::exists(RecordPath()));
  }
  AddProgress(UserData::Instance());
  {
    testing_support::LogCapture log;
    ASSERT_TRUE(UserData::Save());
    EXPECT_TRUE(log.Contains("SaveToFile => url : " + dir.path().string() + "/userData.dat"));
  }
  // Drops the instance in memory. Without this, the next Instance() call would return the object
  // already filled above and the file would not be read.
  UserData::ResetInstance();
  testing_support::LogCapture log;
  UserData& loaded = UserData::Instance();
  EXPECT_TRUE(log.Contains("LoadFromFile => url : " + dir.path().string() + "/userData.dat"));
  EXPECT_EQ(loaded.currentCategory, 5);
  EXPECT_EQ(loaded.GetLevelInfoByUID(10001)->star, 3);
}

TEST_F(SaveFile, LoadedRecordIsMendedAfterReading) {
  UserData record;
  AddProgress(record);
  // Zero lies below the first playable category. The upper end of the range is tested with the
  // out-of-range values further down.
  record.currentCategory = 0;
  record.totalStars = 999;  // a stale cache
  record.totalCrowns = 42;
  ASSERT_TRUE(MyUtils::SaveToFile(record, UserData::SAVED_FN));
  // The mending belongs to Instance(), so this test loads through it and not with LoadSaved(). The
  // star total is counted anew: levels 10001 and 10002 give 3 each and 20001 gives 1, so the stale
  // 999 becomes 7.
  UserData& loaded = UserData::Instance();
  EXPECT_EQ(loaded.currentCategory, 1);
  EXPECT_EQ(loaded.totalStars, 3 + 3 + 1);  // category 5 lies beyond the missing categories 3 and 4
  EXPECT_EQ(loaded.totalCrowns, 42);        // recomputed by the category screen, not here
}

TEST_F(SaveFile, ResetReplacesTheFileWithAFreshRecord) {
  AddProgress(UserData::Instance());
  UserData::Save();
  UserData::Reset();
  EXPECT_EQ(UserData::Instance().totalCoin, 0);
  // The check before this line saw only the record in memory. Dropping the instance forces a read
  // from disk, where an old file would bring back category 5 and the 3 stars of level 10001.
  UserData::ResetInstance();
  EXPECT_EQ(UserData::Instance().currentCategory, 1);
  EXPECT_EQ(UserData::Instance().GetLevelInfoByUID(10001)->star, -1);
}

TEST_F(SaveFile, FileLongerThanItsStreamLoads) {
  UserData record;
  AddProgress(record);
  ASSERT_TRUE(MyUtils::SaveToFile(record, UserData::SAVED_FN));
  // What an in-place rewrite over a longer old file leaves behind.
  std::string bytes = testing_support::ReadFile(RecordPath());
  // Appends up to 700 bytes taken from the middle of the stream, so the tail is neither a header
  // nor a new record. Reading has to stop at the end mark of the first stream and ignore what
  // follows. substr throws if the stream is shorter than 40 bytes.
  testing_support::WriteFile(RecordPath(), bytes + bytes.substr(40, 700));
  auto loaded = LoadSaved();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Bytes(*loaded), Bytes(record));
}

TEST_F(SaveFile, UnreadableFileIsKeptAsideAndTheFreshRecordStays) {
  const std::string garbage = "this is no save file";
  testing_support::WriteFile(RecordPath(), garbage);
  testing_support::LogCapture log;
  // The first Instance() call does all the work: it tries the file, moves it aside under the .bad
  // name with its content unchanged, and goes on with a fresh record. That frees the path, which
  // is why the save at the end can succeed.
  UserData& record = UserData::Instance();
  EXPECT_EQ(record.currentCategory, 1);
  EXPECT_EQ(record.startDate, START);
  EXPECT_FALSE(std::filesystem::exists(RecordPath()));
  EXPECT_EQ(testing_support::ReadFile(dir / "userData.dat.bad"), garbage);
  EXPECT_TRUE(log.Contains("no stream header"));
  EXPECT_TRUE(log.Contains("kept as " + (dir / "userData.dat.bad").string()));
  // The next save writes a good file again.
  ASSERT_TRUE(UserData::Save());
  EXPECT_TRUE(LoadSaved());
}

// A record file that is there but cannot be read (not a plain file; the
// tests run as root, so file rights do not stop a read) is left alone, and
// the game does not save over it.
TEST_F(SaveFile, UnreadableFileIsNeverSavedOver) {
  // A case creates something at the record's path that is no plain file. The lambdas capture
  // nothing, so they convert to a function pointer.
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path&);
  };
  // Opening a FIFO for reading blocks while it has no writer, and /dev/zero has no end. A loader
  // that opened the path before looking at its type would hang here instead of failing.
  const Case cases[] = {
      {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
      {"a FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
      {"a link to a device",
       [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The instance must go before each case; otherwise Instance() would return the record of the
    // previous case and not look at the new path.
    UserData::ResetInstance();
    c.make(RecordPath());
    testing_support::LogCapture log;
    UserData& record = UserData::Instance();
    record.totalCoin = 99;
    // The save has to report failure here. In contrast to a damaged plain file, nothing is moved
    // aside, so the path stays occupied and no .bad file appears.
    EXPECT_FALSE(UserData::Save());
    EXPECT_TRUE(log.Contains("is kept as it is"));
    EXPECT_FALSE(std::filesystem::exists(dir / "userData.dat.bad"));
    // symlink_status looks at the link itself and does not follow it, so a regular file put in
    // place of the link would show up.
    const auto kind = std::filesystem::symlink_status(RecordPath()).type();
    EXPECT_NE(kind, std::filesystem::file_type::regular) << "the file was replaced";
    // Clears the path so that the next case can create its own entry there. For the link,
    // remove_all deletes the link and not its target.
    std::filesystem::remove_all(RecordPath());
  }
}

// Each new damaged file is kept; earlier ones move down, a few at most.
TEST_F(SaveFile, DamagedFilesAreKeptNewestFirst) {
  // Writes one file more than are kept, so the oldest has to drop out. With three kept, four are
  // written: .bad holds number 4, .bad.1 number 3, .bad.2 number 2, and number 1 is gone.
  for (int i = 1; i <= MyUtils::KEPT_DAMAGED_FILES + 1; ++i) {
    // Without a fresh instance in each round, the file written next would not be loaded and so not
    // be moved aside.
    UserData::ResetInstance();
    testing_support::WriteFile(RecordPath(), "damaged " + std::to_string(i));
    UserData::Instance();
  }
  const int last = MyUtils::KEPT_DAMAGED_FILES + 1;
  // The names below are spelled out for three kept files. A change of KEPT_DAMAGED_FILES needs
  // these checks changed with it.
  EXPECT_EQ(testing_support::ReadFile(dir / "userData.dat.bad"), "damaged " + std::to_string(last));
  EXPECT_EQ(testing_support::ReadFile(dir / "userData.dat.bad.1"), "damaged " + std::to_string(last - 1));
  EXPECT_EQ(testing_support::ReadFile(dir / "userData.dat.bad.2"), "damaged " + std::to_string(last - 2));
  EXPECT_FALSE(std::filesystem::exists(dir / "userData.dat.bad.3"));
}

// A huge junk file is refused by its size, without reading it.
TEST_F(SaveFile, FileFarLargerThanAnyRecordIsRefusedUnread) {
  { std::ofstream create(RecordPath()); }
  // resize_file works on an existing file only, hence the empty one created first. The size is one
  // byte over the limit.
  std::filesystem::resize_file(RecordPath(), MyUtils::MAX_RECORD_FILE_BYTES + 1);  // sparse: no disk used
  testing_support::LogCapture log;
  EXPECT_EQ(UserData::Instance().totalCoin, 0);
  EXPECT_TRUE(log.Contains("far more than any record"));
  // An oversized plain file is treated like a damaged one: it is moved aside, so the save that
  // follows finds the path free.
  EXPECT_TRUE(std::filesystem::exists(dir / "userData.dat.bad"));
  EXPECT_TRUE(UserData::Save());
}

// Values that load but lie outside what the game can use.
TEST_F(SaveFile, OutOfRangeValuesFallBackOrStopAtTheirLimit) {
  UserData record;
  record.currentCategory = std::numeric_limits<std::int32_t>::max();
  record.currentLevel = std::numeric_limits<std::int32_t>::max();
  record.numSessionInDay = std::numeric_limits<std::int32_t>::max();
  // The same day as the fixed clock, so UpdateSession() takes the path that counts up; on another
  // day it would start again at 1 and the limit would not be reached.
  record.lastDate = START;
  ASSERT_TRUE(MyUtils::SaveToFile(record, UserData::SAVED_FN));
  UserData& loaded = UserData::Instance();
  EXPECT_EQ(loaded.currentCategory, 1);
  EXPECT_EQ(loaded.currentLevel, 1);
  // The counter is already at the largest int32. Adding one would overflow, so it has to stay
  // where it is.
  EXPECT_EQ(loaded.UpdateSession(), std::numeric_limits<std::int32_t>::max());
}

// A stream of the record with one thing changed behind the binding's back.
void SaveAltered(const std::filesystem::path& file, void (*alter)(Graph&, ClassObject& root)) {
  UserData record;
  AddProgress(record);
  auto read = engine::nrbf::Read(Bytes(record));
  // A failed ASSERT returns from this helper only, before a file is written; the calling test then
  // carries on without one.
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  Graph& graph = read.value();
  // The graph is changed between reading and writing, so the result is still a well-formed stream
  // and the refusal has to come from the binding to UserData.
  alter(graph, *graph.root->As<ClassObject>());
  testing_support::WriteFile(file, engine::nrbf::Write(graph));
}

TEST_F(SaveFile, StreamsOfTheWrongShapeAreRefused) {
  // A case changes one thing in the graph and names the message expected in the log, with the path
  // to the offending member where there is one.
  struct Case {
    const char* name;
    void (*alter)(Graph&, ClassObject&);
    const char* error;
  };
  const Case cases[] = {
      {"member of another type",
       [](Graph& graph, ClassObject& root) {
         // The change is made on a copy of the layout, which is then added to the graph and set on
         // this object alone; other objects keep the layout they had.
         ClassLayout layout = *root.layout;
         const int index = layout.IndexOf("currentLevel");
         layout.members[index].type = MemberType::Of(PrimitiveType::Int64);
         // The value has to change along with its declared type. Otherwise the stream would
         // contradict itself instead of merely differing from what the record expects.
         root.values[index] = engine::nrbf::Primitive(std::int64_t{4});
         root.layout = graph.AddLayout(std::move(layout));
       },
       "UserData.currentLevel: Int64 where Int32 is expected"},
      {"missing member",
       [](Graph& graph, ClassObject& root) {
         ClassLayout layout = *root.layout;
         const std::size_t index = static_cast<std::size_t>(layout.IndexOf("totalCoin"));
         layout.members.erase(layout.members.begin() + index);
         // Values are matched to members by position, so the same index must go from both lists.
         // Removing just the name would shift the later values by one.
         root.values.erase(root.values.begin() + static_cast<std::ptrdiff_t>(index));
         root.layout = graph.AddLayout(std::move(layout));
       },
       "member totalCoin is missing from UserData"},
      {"level of another class",
       [](Graph& graph, ClassObject&) {
         for (std::size_t i = 0; i < graph.Size(); ++i) {
           auto* object = graph.At(i).As<ClassObject>();
           // As() gives null for objects of other kinds, such as arrays and strings, so the
           // pointer is tested before its layout is read.
           if (!object || object->layout->name != "LevelInfo") continue;
           ClassLayout layout = *object->layout;
           layout.name = "LevelData";
           object->layout = graph.AddLayout(std::move(layout));
           // Stops after the first level, so a single object of the wrong class deep in the tree
           // has to be enough to refuse the whole record.
           return;
         }
       },
       "UserData.listCatInfo[1].listLevelResult[1]: class LevelData where class LevelInfo is expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData::ResetInstance();
    // Removes the file kept from the previous case, so that the check at the end of the loop
    // speaks for this case alone.
    std::filesystem::remove(dir / "userData.dat.bad");
    SaveAltered(RecordPath(), c.alter);
    testing_support::LogCapture log;
    UserData& record = UserData::Instance();
    // The altered streams still hold valid values for other members, such as coins or the level.
    // Finding the defaults shows that no half-filled record is used.
    EXPECT_EQ(record.totalCoin, 0);
    EXPECT_EQ(record.currentLevel, 1);
    EXPECT_TRUE(log.Contains(c.error)) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_TRUE(std::filesystem::exists(dir / "userData.dat.bad"));
  }
}

TEST_F(SaveFile, LeaderboardFileIsNoPlayerRecord) {
  LBPvPListInfo list;
  list.listItemInfo.push_back(std::make_unique<LBPvPItemInfo>("u", "d", "", 1, 2));
  ASSERT_TRUE(MyUtils::SaveToFile(list, UserData::SAVED_FN));
  testing_support::LogCapture log;
  // Starts as null and must still be null after the failed load: the stream itself is sound, but
  // its root is of another class, so nothing is handed to the caller.
  std::unique_ptr<UserData> slot;
  EXPECT_EQ(MyUtils::LoadFromFile(slot, UserData::SAVED_FN), MyUtils::RecordLoad::Damaged);
  EXPECT_EQ(slot, nullptr);
  EXPECT_TRUE(log.Contains("class LBPvPListInfo where class UserData is expected"));
}

TEST_F(SaveFile, EveryTruncationOfARealSaveIsAnError) {
  UserData record;
  AddProgress(record);
  const std::string bytes = Bytes(record);
  // Runs from the empty stream to one byte short of the full one. Even a stream that lacks just
  // its last byte, the end mark, has to be refused.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    auto read = engine::nrbf::ReadRecord<UserData>(std::string_view(bytes).substr(0, length));
    if (read.ok()) {
      ADD_FAILURE() << "a stream cut at " << length << " of " << bytes.size() << " reads";
      // One failure is enough; without the break a faulty reader could report thousands of
      // lengths.
      break;
    }
  }
  // Through the file, a cut stream leaves the fresh record.
  testing_support::WriteFile(RecordPath(), bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(UserData::Instance().totalCoin, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "userData.dat.bad"));
}

TEST_F(SaveFile, SaveNeverWritesOverTheOldFileInPlace) {
  UserData record;
  AddProgress(record);
  ASSERT_TRUE(MyUtils::SaveToFile(record, UserData::SAVED_FN));
  const std::string before = testing_support::ReadFile(RecordPath());
  // After a successful save the temporary file is gone, so a leftover one does not belong to a
  // finished save.
  EXPECT_FALSE(std::filesystem::exists(dir / "userData.dat.tmp"));
  // The new content goes to a temporary file first; when that cannot be
  // written, the save fails and the old file is untouched. (An empty folder
  // there would be cleared away; one with something in it is not the game's.)
  testing_support::WriteFile(dir / "userData.dat.tmp" / "kept", "");
  // Changes the record so that its stream differs from the old file. With the same content, an
  // overwrite would go unnoticed in the comparison at the end.
  record.totalCoin = 1;
  testing_support::LogCapture log;
  EXPECT_FALSE(MyUtils::SaveToFile(record, UserData::SAVED_FN));
  EXPECT_FALSE(log.Contains("SaveToFile => url"));
  EXPECT_EQ(testing_support::ReadFile(RecordPath()), before);
}

TEST_F(SaveFile, LeaderboardRoundTripsAndIsLaidOutAsDotNetWritesIt) {
  LBPvPListInfo list;
  list.listItemInfo.push_back(std::make_unique<LBPvPItemInfo>("u", "D", "", 5, 2));
  list.listItemInfo[0]->id = "Bot u";
  list.lastRefreshTime = engine::DateTime::FromCivil(2024, 1, 2, 3, 4, 5, engine::DateTimeKind::Local);
  ASSERT_TRUE(MyUtils::SaveToFile(list, LBPvPListInfo::SAVED_FN));

  // The expected file is built by hand from here on, independent of the writer, so that an error
  // shared by writer and reader cannot hide behind a clean round trip.
  const std::string lib = MyUtils::RECORD_LIBRARY;
  // A length byte followed by the text. One byte is enough only below 128 characters, because the
  // format spreads longer lengths over several bytes; a longer name here would need a different
  // helper.
  auto lps = [](const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; };
  // Four bytes, lowest first: 0x7ABFC080 becomes 80 C0 BF 7A.
  auto i32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  };
  std::string expected;
  // Literals that contain a zero byte need an explicit length, since a std::string made from a
  // plain literal ends at the first zero.
  expected += std::string("\x00", 1) + i32(1) + i32(0xFFFFFFFF) + i32(1) + i32(0);
  expected += "\x0C" + i32(2) + lps(lib);
  expected += "\x05" + i32(1) + lps("LBPvPListInfo") + i32(2) + lps("listItemInfo") + lps("lastRefreshTime");
  expected += std::string("\x04\x00", 2) + lps("LBPvPItemInfo[]") + i32(2) + "\x0D" + i32(2);
  // The date is one 64-bit value, written as two halves with the low one first. 2024-01-02
  // 03:04:05 is 638397614450000000 ticks, or 0x08DC0B3F7ABFC080; the Local kind sets the top bit,
  // which turns 08 into 88.
  expected += "\x09" + i32(3) + i32(0x7ABFC080u) + i32(0x88DC0B3Fu);
  expected += "\x07" + i32(3) + std::string("\x00", 1) + i32(1) + i32(1) + "\x04" + lps("LBPvPItemInfo") + i32(2);
  expected += "\x09" + i32(4);
  expected += "\x05" + i32(4) + lps("LBPvPItemInfo") + i32(6);
  for (const char* name : {"userName", "displayName", "avatarBase64", "id", "pvpWon", "pvpLost"}) expected += lps(name);
  expected += std::string("\x01\x01\x01\x01\x00\x00\x08\x08", 8) + i32(2);
  // Strings are objects with ids of their own. The root has 1, the library 2, the array 3 and the
  // entry 4, so the strings go on from 5 in the order in which they are written.
  expected += "\x06" + i32(5) + lps("u") + "\x06" + i32(6) + lps("D") + "\x0A" + "\x06" + i32(7) + lps("Bot u");
  expected += i32(5) + i32(2) + "\x0B";
  EXPECT_EQ(testing_support::ReadFile(dir / LBPvPListInfo::SAVED_FN), expected);

  std::unique_ptr<LBPvPListInfo> loaded;
  ASSERT_EQ(MyUtils::LoadFromFile(loaded, LBPvPListInfo::SAVED_FN), MyUtils::RecordLoad::Loaded);
  ASSERT_EQ(loaded->listItemInfo.size(), 1u);
  EXPECT_EQ(loaded->listItemInfo[0]->id, "Bot u");
  EXPECT_EQ(loaded->listItemInfo[0]->pvpWon, 5);
  EXPECT_EQ(loaded->LastRefreshTime(), list.lastRefreshTime);

  // Without entries the list is a null member.
  LBPvPListInfo empty;
  ASSERT_TRUE(MyUtils::SaveToFile(empty, LBPvPListInfo::SAVED_FN));
  // The pointer still holds the list loaded before. A successful load replaces it, so the old
  // entry must not show up in the empty list.
  ASSERT_EQ(MyUtils::LoadFromFile(loaded, LBPvPListInfo::SAVED_FN), MyUtils::RecordLoad::Loaded);
  EXPECT_TRUE(loaded->listItemInfo.empty());
}

}  // namespace
