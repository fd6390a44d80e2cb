#pragma once
// The player record: progress by category and level, what to play next, the
// switches, coins and hints, owned liquids and hand skins, PvP counters,
// session dates, rating state and the tunable values with their defaults.
// One process-wide instance, read from "userData.dat" in the data folder on
// first use and written back by Save() wherever a screen asks for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/nrbf/DateTime.h"
#include "engine/nrbf/RecordBindingFwd.h"
#include "engine/nrbf/SlotArray.h"
#include "game/record/CategoryInfo.h"
#include "game/record/LevelInfo.h"

namespace sdk {
class WorldTimeClient;
}

// One day of the daily reward table.
struct DailyRewardEntry {
  int coin = 0;
  int hint = 0;
};

class UserData {
 public:
  static constexpr const char* SAVED_FN = "userData.dat";
  static constexpr const char* FILTER_LEVEL_EASY = "easy";
  static constexpr const char* FILTER_LEVEL_MEDIUM = "medium";
  static constexpr const char* FILTER_LEVEL_HARD = "hard";
  static constexpr const char* FILTER_LEVEL_DEFAULT = "easy";

  static constexpr int MAX_CATEGORY_SLOTS = 100;  // listCatInfo, index = category id
  static constexpr int MAX_RETRY_SLOTS = 100000;  // listRetryByLevel, index = realID
  static constexpr int MAX_HAND_SLOTS = 200;      // listUnlockedHand, index = hand skin id
  static constexpr int MAX_WATER_SLOTS = 100;     // listWater, index = liquid id
  static constexpr int LEVEL_UID_FACTOR = 10000;  // uid = category × 10000 + level

  static constexpr const char* DEFAULT_FORCE_UPDATE_VERSION = "0.0.0";
  static constexpr const char* DEFAULT_URL_TIMESTAMP_PATH = "/handlers/GetData.ashx?action=GCTData";
  static constexpr const char* DEFAULT_URL_TIMESTAMP_PARAM = "serverTimeStamp";
  static constexpr std::int64_t DEFAULT_FAIL_COUNT_FOR_HINT = 3;
  static constexpr std::int64_t DEFAULT_GET_TIME_INTERVAL = 60;
  static constexpr const char* DEFAULT_DAILY_REWARD =
      R"({"dailyReward":[{"coin":10,"hint":1},{"coin":15,"hint":0},{"coin":20,"hint":2},{"coin":25,"hint":0},)"
      R"({"coin":30,"hint":3},{"coin":35,"hint":0},{"coin":40,"hint":0}]})";
  static constexpr const char* DEFAULT_LEVEL_COIN_REWARD = "0_0_0_0_0";
  static constexpr const char* DEFAULT_DATA_SHOP_HAND = R"({"randomPrice":60,"coinAd":20,"numItem":12})";

  // A fresh first-run record (Init).
  UserData();
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;

  // The process-wide record: on first use a fresh record, replaced by the one
  // in "userData.dat" when that file holds one.
  static UserData& Instance();
  // Forgets the process-wide record; the next Instance() builds and loads it
  // again from the data folder current then.
  static void ResetInstance();
  // Writes the process-wide record (whichever record it is called on).
  static bool Save();
  // A fresh record becomes the instance and is saved at once.
  static void Reset();
  // Brings the record into memory.
  void Ping() {}

  // Host of the world-time service, the first part of the default Url_timestamp.
  static void SetWorldTimeHost(std::string host);

  // Server time. The requests go to this service's own address, from the
  // settings; Url_timestamp is never used as an address, so a save file
  // cannot send them elsewhere. Null: every request fails as offline.
  static void SetWorldTimeClient(sdk::WorldTimeClient* client);
  // Asked after each answer: nothing without a game controller, else whether
  // its PvP screen is open (the match watches the connection closely).
  static constexpr float PVP_SERVER_TIME_INTERVAL = 5;
  // Makes `count` world-time requests, each after the previous one's answer
  // and a pause of Get_time_interval() seconds (PVP_SERVER_TIME_INTERVAL
  // while the PvP screen is open), keeping hasInternet, lastServerTime and
  // lastGameTime. Run it on a behaviour that outlives it.
  engine::Sequence CheckServerTime(std::int64_t count);
  // Stores a time stamp with the moment it arrived.
  void SetServerTime(double serverTimeStamp);

  void NextLevel() { ++currentLevel; }
  // nullptr for an id outside 0..99; creates the category (locked) on first lookup.
  CategoryInfo* GetCategoryInfo(int catId);
  // One successful finish with 1 to 3 stars; true on the level's first pass.
  bool UpdateLevelInfo(int catId, int levelId, int star, bool crown);
  // Pays a level's reward on its first three-star finish (previousBest below
  // 3) when it has one: the coins, and the liquid marked owned. True when paid.
  bool PayFirstThreeStarReward(int previousBest, int star, int rewardCoin, int rewardWater);
  // uid = category × 10000 + level; nullptr when the category is out of range.
  LevelInfo* GetLevelInfoByUID(int uid);
  int CountTotalStars();
  int CountTotalCrowns();

  // The device's local time now; the clock of every day and session rule.
  static engine::DateTime GetNow() { return engine::DateTime::Now(); }
  // Counts a session against the local calendar day; returns its number within the day.
  int UpdateSession();
  // Whole days since the first run.
  int GetPlayedDay() const;

  // Lazy properties.
  std::vector<std::int32_t>& ListRetryByLevel();
  const std::string& UserName();
  const std::string& UserID();
  const std::string& UserDisplayName();
  const std::string& UserAvatarBase64() const { return avatarBase64; }
  engine::DateTime LastTimeSendUser() const { return lastTimeSendUser; }
  void SetLastTimeSendUser(engine::DateTime value) { lastTimeSendUser = value; }
  const std::string& FilterByLevels();
  void SetFilterByLevels(std::string value) { _filterByLevels = std::move(value); }

  // Tunable values: an unset field takes its default, which is stored.
  std::int64_t Fail_count_for_hint();
  const std::string& Force_update_version();
  const std::string& Url_playstore();
  const std::string& Url_timestamp();
  const std::string& Url_timestamp_param();
  std::int64_t Get_time_interval();
  std::int64_t Shop_water_unlock() const { return shop_water_unlock; }
  void SetShop_water_unlock(std::int64_t value) { shop_water_unlock = value; }

  // Daily reward and level coin reward tables.
  const std::string& Daily_reward();
  void SetDaily_reward(std::string value);
  // The parsed "dailyReward" array; nullptr when the text has none.
  const std::vector<DailyRewardEntry>* DailyRewardJSON();
  const std::string& Level_coin_reward();
  void SetLevel_coin_reward(std::string value);
  const std::vector<std::int32_t>& LevelCoinReward();
  int CurrentItemDR();
  void SetCurrentItemDR(int value) { currentItemDR = value; }

  // Liquids.
  std::vector<std::int32_t>& ListWater();
  int CurrentWater();
  void SetCurrentWater(int value) { currentWater = value; }
  bool HasGotWater(int id);

  // Hand skins.
  const std::string& Data_shop_hand();
  std::vector<bool>& ListUnlockedHand();
  int CurrentHandSkin();
  void SetCurrentHandSkin(int value) { _currentHandSkin = value; }

  // The stored fields, in the stored order.
  bool firstPlaythoughCompleted = false;
  bool tutorialCompleted = false;
  int currentCategory = 1;
  int currentLevel = 1;
  engine::SlotArray<CategoryInfo> listCatInfo;
  bool soundOn = true;
  bool musicOn = true;
  engine::DateTime startDate;
  engine::DateTime lastDate;
  int numSessionInDay = 0;
  std::vector<std::int32_t> listRetryByLevel;
  std::string userName;
  std::string id;
  std::string avatarBase64;
  std::string displayName;
  int pvpWon = 0;
  int pvpLost = 0;
  engine::DateTime lastTimeSendUser;
  std::string _filterByLevels;
  std::int64_t ads_disable = 0;
  std::string ads_android_id;
  std::string ads_android_banner;
  std::string ads_android_interstitial;
  std::string ads_android_video;
  std::string ads_ios_id;
  std::string ads_ios_banner;
  std::string ads_ios_interstitial;
  std::string ads_ios_video;
  std::int64_t fail_count_for_hint = 0;
  std::int64_t level_count_interstitial_ads = 0;
  std::string force_update_version;
  std::string url_playstore;
  std::string url_appstore;
  std::string url_timestamp;
  std::string url_timestamp_param;
  std::int64_t get_time_interval = 0;
  std::string daily_reward;
  std::string level_coin_reward;
  std::vector<std::int32_t> levelCoinReward;
  std::int64_t shop_water_unlock = 0;
  double pvp_leaderboard_interval = 0;
  std::int64_t ads_interstitial_fail = 0;
  std::int64_t first_levels_no_ads = 0;
  std::string ad_interstitial_steps;
  std::vector<std::int32_t> adInterstitialRounds;
  std::vector<std::int32_t> adInterstitialSteps;
  std::string stable_version_ios;
  std::string stable_version_android = "0.0.0";
  std::int64_t feature_rating = 1;
  int _currentHandSkin = 0;
  std::string data_shop_hand;
  std::vector<bool> listUnlockedHand;
  int currentItemDR = 0;
  int totalCoin = 0;
  int totalHint = 0;
  std::vector<std::int32_t> listWater;
  int currentWater = 0;
  int totalStars = 0;
  int totalCrowns = 0;
  bool hasInternet = false;
  int waitDayRating = 0;
  std::int64_t nextSeeRating = 0;
  int lastStarRating = 0;
  bool isAcceptPolicy = false;
  std::int64_t lastServerTime = 0;
  float lastGameTime = 0;

  static const engine::nrbf::RecordBinding<UserData>& Binding();

 private:
  void Init();
  void InitAfterLoaded();
  const std::string& LazyUserId(std::string& field);

  // Parsed daily reward table, never stored.
  bool dailyRewardParsed = false;
  std::optional<std::vector<DailyRewardEntry>> dailyRewardJSON;
};
