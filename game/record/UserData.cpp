/*
 * Keeps the one process-wide player record: builds it on first use, fills it from the data folder
 * and hands out fields that take their defaults when asked for. A load starts from a fresh record,
 * lets LoadFromFile replace it, and then InitAfterLoaded corrects the current place and recounts
 * the stars. Changes stay in memory until Save() writes them. The instance slot and the
 * saving-blocked flag are shared by these steps, so that Save() does not write over a file that
 * could not be read. A finished level goes through UpdateLevelInfo to its category and on to
 * LevelInfo::UpdateRetry.
 */
#include "game/record/UserData.h"

#include <charconv>
#include <limits>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"
#include "engine/nrbf/Binding.h"
#include "engine/platform/Application.h"
#include "game/record/RecordFile.h"

namespace {

// Owns the record; references taken from Instance() become invalid when ResetInstance() or Reset()
// replaces what it holds.
std::unique_ptr<UserData>& InstanceSlot() {
  static std::unique_ptr<UserData> instance;
  return instance;
}

// Set while "userData.dat" exists but could not be read: saving the fresh
// record over it would lose the player's progress.
bool& SavingBlocked() {
  static bool blocked = false;
  return blocked;
}

// Empty until the settings name one: offline, the record names no address.
std::string& WorldTimeHost() {
  static std::string host;
  return host;
}

// Empty text takes the default, which is stored.
const std::string& OrDefault(std::string& field, const char* fallback) {
  if (field.empty()) field = fallback;
  return field;
}

std::optional<std::vector<DailyRewardEntry>> ParseDailyReward(const std::string& text) {
  const std::optional<nlohmann::json> parsed = engine::ParseJson(text, "daily_reward");
  if (!parsed) return std::nullopt;
  const nlohmann::json& json = *parsed;
  // The key is tested first because operator[] on a const json must not be given a missing key.
  if (!json.is_object() || !json.contains("dailyReward") || !json["dailyReward"].is_array()) {
    engine::LogError("daily_reward has no \"dailyReward\" array: " + engine::QuoteForLog(text));
    return std::nullopt;
  }
  // A missing or non-numeric value counts as 0 and the row stays, so later days keep their place:
  // {"coin":10} gives coin 10 and hint 0.
  auto integer = [](const nlohmann::json& entry, const char* key) {
    if (!entry.is_object() || !entry.contains(key) || !entry[key].is_number()) return 0;
    return entry[key].get<int>();
  };
  std::vector<DailyRewardEntry> entries;
  for (const nlohmann::json& entry : json["dailyReward"])
    entries.push_back({integer(entry, "coin"), integer(entry, "hint")});
  return entries;
}

// Splits at underscores and keeps one number for each piece, so positions hold even when a piece
// is bad: "5_x_7" gives 5, 0, 7. Empty text gives a single 0, so the result has at least one
// number, which LevelCoinReward() relies on.
std::vector<std::int32_t> ParseLevelCoinReward(const std::string& text) {
  std::vector<std::int32_t> numbers;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('_', start), text.size());
    std::int32_t number = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    auto [stop, error] = std::from_chars(first, last, number);
    // The number must fill the whole piece, or "12a" would pass as 12.
    if (error != std::errc() || stop != last) {
      engine::LogWarning("level_coin_reward piece \"" + std::string(first, last) + "\" is no integer; read as 0");
      number = 0;
    }
    numbers.push_back(number);
    // The piece that reaches the end of the text is the last. In "3_" that is an empty piece
    // starting at 2, stored as 0 before the return.
    if (end == text.size()) return numbers;
    start = end + 1;
  }
}

}  // namespace

UserData::UserData() { Init(); }

void UserData::Init() {
  listCatInfo = engine::SlotArray<CategoryInfo>(MAX_CATEGORY_SLOTS);
  // These two categories exist and are open from the start; the other slots stay empty until
  // GetCategoryInfo first asks for them.
  for (int catId : {0, 1}) listCatInfo.Emplace(catId, catId).unlocked = true;
  totalStars = 0;
  currentCategory = 1;
  currentLevel = 1;
  soundOn = musicOn = true;
  startDate = lastDate = engine::DateTime::UtcNow();
  numSessionInDay = 0;
}

// Instance() calls this for a fresh record as well as a loaded one. The stars are summed again, so
// the stored total is not relied on.
void UserData::InitAfterLoaded() {
  // Out-of-range places (a damaged or edited file) fall back to the start.
  if (currentCategory <= 0 || currentCategory >= MAX_CATEGORY_SLOTS) currentCategory = 1;
  // The level must stay below 10000 to fit in a uid: category 2 with level 10000 would read back
  // as category 3, level 0.
  if (currentLevel <= 0 || currentLevel >= LEVEL_UID_FACTOR) currentLevel = 1;
  CountTotalStars();
}

UserData& UserData::Instance() {
  std::unique_ptr<UserData>& slot = InstanceSlot();
  if (!slot) {
    // This fresh record stays in the slot when the load returns anything but Loaded. Missing and
    // Damaged leave saving open; only Unreadable blocks it.
    slot = std::make_unique<UserData>();
    SavingBlocked() = MyUtils::LoadFromFile(slot, SAVED_FN) == MyUtils::RecordLoad::Unreadable;
    if (SavingBlocked())
      engine::LogError(std::string("Progress in ") + SAVED_FN + " is kept as it is: the game plays on without saving");
    slot->InitAfterLoaded();
  }
  return *slot;
}

// Unsaved changes are dropped without a write. The flag belongs to the load being forgotten, and
// the next Instance() sets it again from its own result.
void UserData::ResetInstance() {
  InstanceSlot().reset();
  SavingBlocked() = false;
}

bool UserData::Save() {
  // Must come before the flag is read, because the first Instance() call does the load that sets
  // it. Tested earlier, the flag would still be false and a fresh record could replace a file that
  // could not be read.
  UserData& record = Instance();
  if (SavingBlocked()) return false;
  if (MyUtils::SaveToFile(record, SAVED_FN)) return true;
  engine::LogError("The record could not be saved; the last saved progress is kept");
  return false;
}

void UserData::Reset() {
  // With the slot filled first, the Instance() call inside Save() finds this record and does not
  // load the old file. The flag has to be cleared before Save() as well, or the write would be
  // refused.
  InstanceSlot() = std::make_unique<UserData>();
  SavingBlocked() = false;  // replacing the record is what was asked
  Save();
}

void UserData::SetWorldTimeHost(std::string host) { WorldTimeHost() = std::move(host); }

CategoryInfo* UserData::GetCategoryInfo(int catId) {
  if (catId < 0 || catId >= MAX_CATEGORY_SLOTS) return nullptr;
  // The list may come from a saved record with fewer slots, so it is grown before catId is used as
  // an index.
  if (listCatInfo.Length() < MAX_CATEGORY_SLOTS) listCatInfo.Resize(MAX_CATEGORY_SLOTS);
  if (CategoryInfo* category = listCatInfo[catId]) return category;
  return &listCatInfo.Emplace(catId, catId);
}

// The caller must read previousBest before UpdateLevelInfo raises the stored star; read afterwards
// it would already be 3 and nothing would be paid. The change is in memory only until Save().
bool UserData::PayFirstThreeStarReward(int previousBest, int star, int rewardCoin, int rewardWater) {
  if (star != 3 || previousBest >= 3 || (rewardCoin <= 0 && rewardWater <= 0)) return false;
  totalCoin += rewardCoin;
  std::vector<std::int32_t>& liquids = ListWater();
  // An id outside the list marks nothing, while the coins are still paid and the result is still
  // true.
  if (rewardWater >= 0 && rewardWater < static_cast<int>(liquids.size())) liquids[rewardWater] = 1;
  return true;
}

// A better result raises the best star; an equal or lower one only adds to the counts. For a level
// at -1, a two-star finish stores 2 and returns true; a three-star finish after it stores 3 and
// returns false.
bool UserData::UpdateLevelInfo(int catId, int levelId, int star, bool crown) {
  CategoryInfo* category = GetCategoryInfo(catId);
  ENGINE_ASSERT(category != nullptr, "UpdateLevelInfo takes a category id in 0..99");
  ENGINE_ASSERT(star >= 1 && star <= 3, "UpdateLevelInfo counts finishes with 1 to 3 stars");
  LevelInfo& level = category->GetLevelInfo(levelId);
  const int oldStar = level.star;
  if (star > oldStar) {
    level.star = star;
    CountTotalStars();
  }
  // Comes after the raise and the recount, so a firstStarsOfLevel handler finds star and
  // totalStars already updated.
  level.UpdateRetry(star, crown);
  return oldStar <= 0;
}

// For example, uid 120034 is category 12, level 34. The lookup can change the record, since
// GetCategoryInfo creates a category that is not there yet.
LevelInfo* UserData::GetLevelInfoByUID(int uid) {
  CategoryInfo* category = GetCategoryInfo(uid / LEVEL_UID_FACTOR);
  return category ? &category->GetLevelInfo(uid % LEVEL_UID_FACTOR) : nullptr;
}

int UserData::CountTotalStars() {
  totalStars = 0;
  // Sums from slot 0 up to the first empty slot.
  for (std::size_t i = 0; const CategoryInfo* category = listCatInfo[i]; ++i) totalStars += category->GetTotalStars();
  return totalStars;
}

// UpdateLevelInfo recounts stars but not crowns, so totalCrowns is as recent as the last call of
// this method.
int UserData::CountTotalCrowns() {
  totalCrowns = 0;
  for (std::size_t i = 0; const CategoryInfo* category = listCatInfo[i]; ++i) {
    totalCrowns += category->GetTotalCrowns();
  }
  return totalCrowns;
}

int UserData::UpdateSession() {
  const engine::DateTime now = GetNow();
  engine::Log("UpdateSession => now: " + std::to_string(now.DayOfYear()) + " -- lastDate: " +
              std::to_string(lastDate.DayOfYear()) + " -- stable_version_ios: " + stable_version_ios);
  if (now.DayOfYear() == lastDate.DayOfYear()) {
    // The count holds at the int32 maximum, because one more increment would overflow.
    if (numSessionInDay < std::numeric_limits<std::int32_t>::max()) ++numSessionInDay;
  } else {
    lastDate = now;
    numSessionInDay = 1;
  }
  return numSessionInDay;
}

int UserData::GetPlayedDay() const { return engine::WholeDaysBetween(startDate, GetNow()); }

std::vector<std::int32_t>& UserData::ListRetryByLevel() {
  // Growing keeps the counts already there and fills the new slots with 0, so callers can index
  // any realID below 100000.
  if (listRetryByLevel.size() < MAX_RETRY_SLOTS) listRetryByLevel.resize(MAX_RETRY_SLOTS, 0);
  return listRetryByLevel;
}

// The value is stored on first use, so the name, id and display name start out alike, and a field
// that already has text keeps it.
const std::string& UserData::LazyUserId(std::string& field) {
  if (field.empty()) field = "user" + engine::Application::DeviceUniqueIdentifier();
  return field;
}

const std::string& UserData::UserName() { return LazyUserId(userName); }
const std::string& UserData::UserID() { return LazyUserId(id); }
const std::string& UserData::UserDisplayName() { return LazyUserId(displayName); }

const std::string& UserData::FilterByLevels() { return OrDefault(_filterByLevels, FILTER_LEVEL_DEFAULT); }

std::int64_t UserData::Fail_count_for_hint() {
  // Zero stands for unset, so a setting of 0 or less cannot be kept and becomes 3.
  if (fail_count_for_hint <= 0) fail_count_for_hint = DEFAULT_FAIL_COUNT_FOR_HINT;
  return fail_count_for_hint;
}

const std::string& UserData::Force_update_version() {
  return OrDefault(force_update_version, DEFAULT_FORCE_UPDATE_VERSION);
}

// The default is the empty text itself.
const std::string& UserData::Url_playstore() { return url_playstore; }

const std::string& UserData::Url_timestamp() {
  // Composed once and then stored, so a later SetWorldTimeHost() does not change it. Without a
  // host the field stays empty and the next call tries again.
  if (url_timestamp.empty() && !WorldTimeHost().empty()) url_timestamp = WorldTimeHost() + DEFAULT_URL_TIMESTAMP_PATH;
  return url_timestamp;
}

const std::string& UserData::Url_timestamp_param() {
  return OrDefault(url_timestamp_param, DEFAULT_URL_TIMESTAMP_PARAM);
}

std::int64_t UserData::Get_time_interval() {
  // CheckServerTime pauses for this many seconds between requests, so 0 and negative values give
  // way to 60.
  if (get_time_interval < 1) get_time_interval = DEFAULT_GET_TIME_INTERVAL;
  return get_time_interval;
}

const std::string& UserData::Daily_reward() { return OrDefault(daily_reward, DEFAULT_DAILY_REWARD); }

void UserData::SetDaily_reward(std::string value) {
  daily_reward = std::move(value);
  // Reading through Daily_reward() turns empty text into the default table before parsing. A
  // failed parse leaves no table, not the previous one.
  dailyRewardJSON = ParseDailyReward(Daily_reward());
  dailyRewardParsed = true;
}

const std::vector<DailyRewardEntry>* UserData::DailyRewardJSON() {
  // The flag, not the table, tells whether parsing took place, so a bad text is tried once and not
  // on each call. The returned pointer must not be kept across SetDaily_reward(), which replaces
  // the table.
  if (!dailyRewardParsed) {
    dailyRewardJSON = ParseDailyReward(Daily_reward());
    dailyRewardParsed = true;
  }
  return dailyRewardJSON ? &*dailyRewardJSON : nullptr;
}

const std::string& UserData::Level_coin_reward() { return OrDefault(level_coin_reward, DEFAULT_LEVEL_COIN_REWARD); }

void UserData::SetLevel_coin_reward(std::string value) {
  level_coin_reward = std::move(value);
  levelCoinReward = ParseLevelCoinReward(Level_coin_reward());
}

const std::vector<std::int32_t>& UserData::LevelCoinReward() {
  // Empty means not parsed yet, since a parse gives at least one number. The list is itself a
  // stored field, so a loaded one is used without parsing the text again.
  if (levelCoinReward.empty()) levelCoinReward = ParseLevelCoinReward(Level_coin_reward());
  return levelCoinReward;
}

int UserData::CurrentItemDR() {
  if (currentItemDR <= 0) currentItemDR = 0;
  return currentItemDR;
}

std::vector<std::int32_t>& UserData::ListWater() {
  // Only an empty list is built; a shorter loaded one keeps its length, which is why HasGotWater()
  // and PayFirstThreeStarReward() check the size. Liquid 1 is owned from the start because
  // CurrentWater() falls back to it.
  if (listWater.empty()) {
    listWater.assign(MAX_WATER_SLOTS, 0);
    listWater[1] = 1;
  }
  return listWater;
}

int UserData::CurrentWater() {
  if (currentWater <= 0) currentWater = 1;
  return currentWater;
}

bool UserData::HasGotWater(int waterId) {
  const std::vector<std::int32_t>& owned = ListWater();
  return waterId >= 0 && static_cast<std::size_t>(waterId) < owned.size() && owned[waterId] > 0;
}

const std::string& UserData::Data_shop_hand() { return OrDefault(data_shop_hand, DEFAULT_DATA_SHOP_HAND); }

std::vector<bool>& UserData::ListUnlockedHand() {
  // Skin 0 starts unlocked because CurrentHandSkin() falls back to it.
  if (listUnlockedHand.empty()) {
    listUnlockedHand.assign(MAX_HAND_SLOTS, false);
    listUnlockedHand[0] = true;
  }
  return listUnlockedHand;
}

int UserData::CurrentHandSkin() {
  // Here 0 is a real skin, so only negative values are replaced, while CurrentWater() treats 0 as
  // unset.
  if (_currentHandSkin < 0) _currentHandSkin = 0;
  return _currentHandSkin;
}

// Ties each stored name to its member. The strings belong to the saved files, so renaming a C++
// member must leave its string as it is, spelling included. The parsed daily reward table is not
// listed and is rebuilt from daily_reward on first use after a load.
const engine::nrbf::RecordBinding<UserData>& UserData::Binding() {
  using U = UserData;
  static const engine::nrbf::RecordBinding<UserData> binding(
      "UserData", {
                      {"firstPlaythoughCompleted", &U::firstPlaythoughCompleted},
                      {"tutorialCompleted", &U::tutorialCompleted},
                      {"currentCategory", &U::currentCategory},
                      {"currentLevel", &U::currentLevel},
                      {"listCatInfo", &U::listCatInfo, {MAX_CATEGORY_SLOTS}},
                      {"soundOn", &U::soundOn},
                      {"musicOn", &U::musicOn},
                      {"startDate", &U::startDate},
                      {"lastDate", &U::lastDate},
                      {"numSessionInDay", &U::numSessionInDay},
                      {"listRetryByLevel", &U::listRetryByLevel},
                      {"userName", &U::userName},
                      {"id", &U::id},
                      {"avatarBase64", &U::avatarBase64},
                      {"displayName", &U::displayName},
                      {"pvpWon", &U::pvpWon},
                      {"pvpLost", &U::pvpLost},
                      {"lastTimeSendUser", &U::lastTimeSendUser},
                      {"_filterByLevels", &U::_filterByLevels},
                      {"ads_disable", &U::ads_disable},
                      {"ads_android_id", &U::ads_android_id},
                      {"ads_android_banner", &U::ads_android_banner},
                      {"ads_android_interstitial", &U::ads_android_interstitial},
                      {"ads_android_video", &U::ads_android_video},
                      {"ads_ios_id", &U::ads_ios_id},
                      {"ads_ios_banner", &U::ads_ios_banner},
                      {"ads_ios_interstitial", &U::ads_ios_interstitial},
                      {"ads_ios_video", &U::ads_ios_video},
                      {"fail_count_for_hint", &U::fail_count_for_hint},
                      {"level_count_interstitial_ads", &U::level_count_interstitial_ads},
                      {"force_update_version", &U::force_update_version},
                      {"url_playstore", &U::url_playstore},
                      {"url_appstore", &U::url_appstore},
                      {"url_timestamp", &U::url_timestamp},
                      {"url_timestamp_param", &U::url_timestamp_param},
                      {"get_time_interval", &U::get_time_interval},
                      {"daily_reward", &U::daily_reward},
                      {"level_coin_reward", &U::level_coin_reward},
                      {"levelCoinReward", &U::levelCoinReward},
                      {"shop_water_unlock", &U::shop_water_unlock},
                      {"pvp_leaderboard_interval", &U::pvp_leaderboard_interval},
                      {"ads_interstitial_fail", &U::ads_interstitial_fail},
                      {"first_levels_no_ads", &U::first_levels_no_ads},
                      {"ad_interstitial_steps", &U::ad_interstitial_steps},
                      {"adInterstitialRounds", &U::adInterstitialRounds},
                      {"adInterstitialSteps", &U::adInterstitialSteps},
                      {"stable_version_ios", &U::stable_version_ios},
                      {"stable_version_android", &U::stable_version_android},
                      {"feature_rating", &U::feature_rating},
                      {"_currentHandSkin", &U::_currentHandSkin},
                      {"data_shop_hand", &U::data_shop_hand},
                      {"listUnlockedHand", &U::listUnlockedHand},
                      {"currentItemDR", &U::currentItemDR},
                      {"totalCoin", &U::totalCoin},
                      {"totalHint", &U::totalHint},
                      {"listWater", &U::listWater},
                      {"currentWater", &U::currentWater},
                      {"totalStars", &U::totalStars},
                      {"totalCrowns", &U::totalCrowns},
                      {"hasInternet", &U::hasInternet},
                      {"waitDayRating", &U::waitDayRating},
                      {"nextSeeRating", &U::nextSeeRating},
                      {"lastStarRating", &U::lastStarRating},
                      {"isAcceptPolicy", &U::isAcceptPolicy},
                      {"lastServerTime", &U::lastServerTime},
                      {"lastGameTime", &U::lastGameTime},
                  });
  return binding;
}
