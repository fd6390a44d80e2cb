/*
 * Keeps scheduled notifications in memory and in a JSON file, and shows those that are due at the
 * beginning of a frame. Schedule, CancelAll and ShowDue change scheduled_ and set unsaved_;
 * OnFrame or the destructor then writes the file once, however many changes came before. Schedule
 * accepts only channels that are already registered, while the constructor takes entries from the
 * file without that check.
 */
#include "sdk/desktop/notifications/DesktopNotifications.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "sdk/desktop/base/JsonFile.h"

namespace sdk {
namespace {

using Seconds = std::chrono::seconds;

// Types are checked before any conversion, because the JSON library throws when a value is
// converted to a type it does not have. Members beyond these four are ignored.
std::optional<Notification> FromJson(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  for (const char* key : {"channel", "title", "text"})
    if (!entry.contains(key) || !entry[key].is_string()) return std::nullopt;
  if (!entry.contains("fireTime") || !entry["fireTime"].is_number_integer()) return std::nullopt;
  // Beyond the clock's range the time would overflow on the way to it.
  constexpr std::int64_t MAX_SECONDS =
      std::chrono::duration_cast<Seconds>(std::chrono::system_clock::duration::max()).count();
  const nlohmann::json& fireTime = entry["fireTime"];
  // An unsigned value is compared as unsigned, since one above the signed 64-bit range would turn
  // negative in a cast and could pass. A signed one goes through double, so that taking the
  // absolute value of the lowest 64-bit integer cannot overflow.
  const bool inRange = fireTime.is_number_unsigned()
                           ? fireTime.get<std::uint64_t>() <= static_cast<std::uint64_t>(MAX_SECONDS)
                           : std::abs(fireTime.get<double>()) <= MAX_SECONDS;
  if (!inRange) return std::nullopt;
  return Notification{entry["channel"], entry["title"], entry["text"],
                      std::chrono::system_clock::time_point(Seconds(fireTime.get<std::int64_t>()))};
}

// Stores whole seconds: a time 10.9 seconds after the epoch is written as 10, so a notification
// read back can be due up to a second earlier than it was scheduled.
nlohmann::json ToJson(const Notification& notification) {
  return {{"channel", notification.channelId},
          {"title", notification.title},
          {"text", notification.text},
          {"fireTime", std::chrono::duration_cast<Seconds>(notification.fireTime.time_since_epoch()).count()}};
}

}  // namespace

DesktopNotifications::DesktopNotifications(engine::World& world, const std::filesystem::path& dataFolder, WallClock now)
    : file_(dataFolder / FILE_NAME),
      now_(std::move(now)),
      hook_(world, engine::FrameStage::BeginFrame, [this] { OnFrame(); }) {
  std::optional<nlohmann::json> stored = ReadJsonObjectFile(file_, "Notifications");
  if (!stored || !stored->contains("scheduled") || !(*stored)["scheduled"].is_array()) return;
  for (const nlohmann::json& entry : (*stored)["scheduled"]) {
    if (std::optional<Notification> notification = FromJson(entry)) {
      scheduled_.push_back(std::move(*notification));
    } else {
      // A dropped entry does not set unsaved_, so it remains in the file until some other change
      // causes a save.
      engine::LogWarning("Notifications: " + file_.string() +
                         ": dropped an entry that is not a notification: " + engine::QuoteValueForLog(entry));
    }
  }
}

void DesktopNotifications::RegisterChannel(NotificationChannel channel) {
  // Registering an id again replaces its settings, which keeps ids unique for the lookup in Show.
  std::erase_if(channels_, [&](const NotificationChannel& known) { return known.id == channel.id; });
  channels_.push_back(std::move(channel));
}

void DesktopNotifications::Schedule(Notification notification) {
  const bool known = std::any_of(channels_.begin(), channels_.end(), [&](const NotificationChannel& channel) {
    return channel.id == notification.channelId;
  });
  if (!known) {
    engine::LogError("Notifications: channel \"" + notification.channelId + "\" is not registered; \"" +
                     notification.title + "\" dropped");
    return;
  }
  scheduled_.push_back(std::move(notification));
  unsaved_ = true;
}

void DesktopNotifications::CancelAll() {
  // Nothing to remove means nothing to write; a change already waiting in unsaved_ stays waiting.
  if (scheduled_.empty()) return;
  scheduled_.clear();
  unsaved_ = true;
}

DesktopNotifications::~DesktopNotifications() {
  if (unsaved_) Save();
}

void DesktopNotifications::OnFrame() {
  ShowDue();
  if (unsaved_) Save();
}

void DesktopNotifications::ShowDue() {
  const auto now = now_();
  // Moves the due entries to the back and keeps the order within both groups. With now at 100 and
  // times 90, 120, 100, 130, the schedule keeps 120, 130 and the due ones are 90, 100; a time
  // equal to now is due.
  auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                   [&](const Notification& notification) { return notification.fireTime > now; });
  if (due == scheduled_.end()) return;
  // Due entries leave the schedule before the first is shown, and they do not return to it if the
  // notifier cannot show them.
  std::vector<Notification> shown(std::make_move_iterator(due), std::make_move_iterator(scheduled_.end()));
  scheduled_.erase(due, scheduled_.end());
  unsaved_ = true;
  for (const Notification& notification : shown) Show(notification);
}

void DesktopNotifications::Show(const Notification& notification) {
  auto channel = std::find_if(channels_.begin(), channels_.end(),
                              [&](const NotificationChannel& known) { return known.id == notification.channelId; });
  // An entry read from the file may name a channel that is not registered in this run; it is then
  // shown with normal urgency.
  const bool low = channel != channels_.end() && channel->importance <= NotificationChannel::IMPORTANCE_LOW;
  const bool shown = notifier_.Show(notification.title, notification.text, low);
  engine::Log("Notification on \"" + notification.channelId + "\": " + notification.title + ": " + notification.text +
              (shown ? "" : " (the desktop shows no notifications)"));
}

void DesktopNotifications::Save() {
  unsaved_ = false;
  nlohmann::json entries = nlohmann::json::array();
  for (const Notification& notification : scheduled_) entries.push_back(ToJson(notification));
  const nlohmann::json root = {{"scheduled", std::move(entries)}};
  // With the replace handler, text that is not valid UTF-8 is written with replacement characters;
  // the default handler would throw.
  engine::WriteFileAtomically(file_, root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace sdk
