/*
 * Keeps the device's leaderboard in one lazily loaded instance and writes it back after changes.
 * An update replaces or adds an entry by id, sorts and saves. An import goes through a text
 * snapshot: the list is rebuilt from it, the player's entry is merged with the player record, and
 * the time is stamped before saving. A file that could not be read blocks saving, so the list then
 * lives in memory alone.
 */
#include "game/record/LBPvPListInfo.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/nrbf/Binding.h"
#include "game/record/RecordFile.h"
#include "game/record/UserData.h"

namespace {

// A function-local static is created on first use, so the slot does not depend on the order in
// which globals are initialized.
std::unique_ptr<LBPvPListInfo>& ListSlot() {
  static std::unique_ptr<LBPvPListInfo> instance;
  return instance;
}

// Set while "leaderBoardPvP.dat" exists but could not be read: a fresh list
// saved over it would lose every bot met.
bool& ListSavingBlocked() {
  static bool blocked = false;
  return blocked;
}

// Negative when the device's clock went back.
double HoursSince(engine::DateTime moment) {
  constexpr double TICKS_PER_HOUR = 3600.0 * engine::DateTime::TICKS_PER_SECOND;
  // Divides as double to keep part hours: 90 minutes give 1.5.
  return static_cast<double>(UserData::GetNow().ticks - moment.ticks) / TICKS_PER_HOUR;
}

int ParseCounter(const std::string& userName, const std::string& field, const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int. "12" gives 12, while "12a", an empty text or
  // an overflowing number is logged and counts as 0.
  if (error == std::errc() && end == text.data() + text.size()) return value;
  engine::LogWarning("PvP leaderboard snapshot: " + userName + "." + field + " \"" + text + "\" is no integer; 0");
  return 0;
}

// Absent fields keep the defaults of a new entry: empty text and zero counters.
LBPvPItemInfo EntryFromSnapshot(const std::string& userName, const std::map<std::string, std::string>& fields) {
  LBPvPItemInfo entry;
  entry.userName = userName;
  auto text = [&](const char* field, std::string& into) {
    if (auto found = fields.find(field); found != fields.end()) into = found->second;
  };
  auto counter = [&](const char* field, int& into) {
    if (auto found = fields.find(field); found != fields.end()) into = ParseCounter(userName, field, found->second);
  };
  text("displayName", entry.displayName);
  text("avatarBase64", entry.avatarBase64);
  text("id", entry.id);
  counter("pvpLost", entry.pvpLost);
  counter("pvpWon", entry.pvpWon);
  return entry;
}

double RefreshIntervalHours() {
  const double hours = UserData::Instance().pvp_leaderboard_interval;
  // The fallback also covers a zero or negative setting, which would otherwise make an import due
  // at every check.
  return hours > 0 ? hours : LBPvPListInfo::DEFAULT_REFRESH_INTERVAL_HOURS;
}

}  // namespace

LBPvPListInfo& LBPvPListInfo::Instance() {
  std::unique_ptr<LBPvPListInfo>& slot = ListSlot();
  if (!slot) {
    slot = std::make_unique<LBPvPListInfo>();
    // Only Unreadable blocks saving; with any other result the list may be written later.
    ListSavingBlocked() = MyUtils::LoadFromFile(slot, SAVED_FN) == MyUtils::RecordLoad::Unreadable;
    if (ListSavingBlocked()) {
      engine::LogError(std::string("The PvP leaderboard in ") + SAVED_FN +
                       " is kept as it is: the game plays on without saving it");
    }
    if (slot->HasList()) {
      engine::Log("LBPvPListInfo => hours since the last import: " + std::to_string(HoursSince(slot->lastRefreshTime)) +
                  " -- interval: " + std::to_string(RefreshIntervalHours()));
    }
  }
  return *slot;
}

void LBPvPListInfo::ResetInstance() {
  ListSlot().reset();
  // The block belongs to the file just forgotten; the next load decides it afresh.
  ListSavingBlocked() = false;
}

bool LBPvPListInfo::Save() {
  // Must come before the test below: this call may load the file, and loading is what sets the
  // block.
  LBPvPListInfo& list = Instance();
  if (ListSavingBlocked()) return false;
  if (MyUtils::SaveToFile(list, SAVED_FN)) return true;
  engine::LogError("The PvP leaderboard could not be saved; the last saved one is kept");
  return false;
}

void LBPvPListInfo::ReplaceOrAdd(const LBPvPItemInfo& user) {
  // Matches by id, not by name, and skips null slots. Entries with an empty id count as the same
  // user, so the id should be set before the call.
  auto same = std::find_if(listItemInfo.begin(), listItemInfo.end(),
                           [&](const std::unique_ptr<LBPvPItemInfo>& entry) { return entry && entry->id == user.id; });
  if (same != listItemInfo.end()) {
    **same = user;
    engine::Log("************* Updated LBPvP");
  } else {
    listItemInfo.push_back(std::make_unique<LBPvPItemInfo>(user));
    engine::Log("************* Added new  LBPvP");
  }
}

void LBPvPListInfo::UpdateUser(const LBPvPItemInfo& user) {
  ReplaceOrAdd(user);
  // One write for the sort and the update together.
  Sort();
  Save();
}

void LBPvPListInfo::UpdateUser(std::string userName, std::string displayName, std::string avatarBase64, std::string id,
                               int pvpWon, int pvpLost) {
  LBPvPItemInfo user(std::move(userName), std::move(displayName), std::move(avatarBase64), pvpWon, pvpLost);
  // The constructor leaves the id empty, and the id is what the lookup goes by.
  user.id = std::move(id);
  UpdateUser(user);
}

void LBPvPListInfo::Sort() {
  // A file may hold null slots; they sink below every entry.
  std::stable_sort(listItemInfo.begin(), listItemInfo.end(),
                   [](const std::unique_ptr<LBPvPItemInfo>& a, const std::unique_ptr<LBPvPItemInfo>& b) {
                     // A null never comes before anything, not even another null, which keeps this
                     // a valid strict ordering for the sort.
                     if (!a || !b) return a && !b;
                     // Equal entries keep their present order because the sort is stable.
                     return a->CompareTo(*b) > 0;
                   });
}

void LBPvPListInfo::SortList() {
  Sort();
  Save();
}

int LBPvPListInfo::GetUserIndex(const std::string& userID) const {
  for (std::size_t i = 0; i < listItemInfo.size(); ++i) {
    if (listItemInfo[i] && listItemInfo[i]->id == userID) return static_cast<int>(i);
  }
  return -1;
}

const LBPvPItemInfo* LBPvPListInfo::GetUser(int i) const {
  if (i < 0 || i >= static_cast<int>(listItemInfo.size())) return nullptr;
  return listItemInfo[static_cast<std::size_t>(i)].get();
}

// An unknown id gives index -1, which the other overload turns into nullptr.
const LBPvPItemInfo* LBPvPListInfo::GetUser(const std::string& userID) const { return GetUser(GetUserIndex(userID)); }

int LBPvPListInfo::GetMyCurrentRanking() const { return GetUserIndex(UserData::Instance().UserName()); }

void LBPvPListInfo::RefreshData(const LBPvPSnapshot& data) {
  listItemInfo.clear();
  // One place more than the snapshot holds, for the player, who may not be in it.
  listItemInfo.reserve(data.size() + 1);
  for (const auto& [userName, fields] : data) {
    listItemInfo.push_back(std::make_unique<LBPvPItemInfo>(EntryFromSnapshot(userName, fields)));
  }
  UserData& user = UserData::Instance();
  // This merge must precede building the player's entry below, which copies the record; the other
  // way round, higher counters from the snapshot would be missing from the list.
  for (const std::unique_ptr<LBPvPItemInfo>& entry : listItemInfo) {
    if (!LBPvPItemInfo::IsBotId(entry->id) && entry->id == user.UserID()) UpdatePvPInfo(*entry);
  }
  LBPvPItemInfo player(user.UserName(), user.UserDisplayName(), user.UserAvatarBase64(), user.pvpWon, user.pvpLost);
  player.id = user.UserID();
  ReplaceOrAdd(player);
  Sort();
  // Stamped before saving so that the file carries the new time and the interval survives a
  // restart.
  lastRefreshTime = UserData::GetNow();
  Save();
}

void LBPvPListInfo::UpdatePvPInfo(const LBPvPItemInfo& itemInfo) {
  UserData& user = UserData::Instance();
  user.userName = itemInfo.userName;
  user.displayName = itemInfo.displayName;
  user.avatarBase64 = itemInfo.avatarBase64;
  // Counters never go down here: a record of 12 won and 8 lost merged with an entry of 15 and 6
  // becomes 15 and 8.
  user.pvpWon = std::max(user.pvpWon, itemInfo.pvpWon);
  user.pvpLost = std::max(user.pvpLost, itemInfo.pvpLost);
}

LBPvPSnapshot LBPvPListInfo::TakeSnapshot() const {
  LBPvPSnapshot snapshot;
  snapshot.reserve(listItemInfo.size());
  // The views point into the entries' own strings, which stay unchanged while this method runs.
  std::unordered_set<std::string_view> names;
  for (const std::unique_ptr<LBPvPItemInfo>& entry : listItemInfo) {
    // Keyed by user name: a later entry of a name already taken, a worse one, is left out.
    if (!entry || !names.insert(entry->userName).second) continue;
    snapshot.push_back({entry->userName,
                        {{"displayName", entry->displayName},
                         {"avatarBase64", entry->avatarBase64},
                         {"id", entry->id},
                         {"pvpWon", std::to_string(entry->pvpWon)},
                         {"pvpLost", std::to_string(entry->pvpLost)}}});
  }
  return snapshot;
}

bool LBPvPListInfo::ImportWhenDue() {
  if (!HasList()) {
    engine::Log("LBPvPListInfo => no list yet: the player starts it alone");
    RefreshData({});
    return true;
  }
  const double hours = HoursSince(lastRefreshTime);
  // With an interval of 72, 71.5 hours is too early and exactly 72 is due. If the clock went back,
  // the hours are negative and the import waits.
  if (hours < RefreshIntervalHours()) return false;
  engine::Log("LBPvPListInfo => " + std::to_string(hours) + " hours since the last import: the list is imported again");
  // The snapshot holds its own copies of the texts, so RefreshData can clear the list before
  // reading them.
  RefreshData(TakeSnapshot());
  return true;
}

const engine::nrbf::RecordBinding<LBPvPListInfo>& LBPvPListInfo::Binding() {
  static const engine::nrbf::RecordBinding<LBPvPListInfo> binding(
      "LBPvPListInfo", {
                           {"listItemInfo", &LBPvPListInfo::listItemInfo},
                           {"lastRefreshTime", &LBPvPListInfo::lastRefreshTime},
                       });
  return binding;
}
