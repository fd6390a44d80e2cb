#pragma once
// Local notifications on a desktop. The schedule is kept in
// "notifications.json" in the data folder, so it outlives the run (written
// once a frame when it has changed, and when the object dies); while
// the game runs, each notification whose time has come is shown once as a
// desktop notification (DesktopNotifier), or written to the log where the
// desktop offers none, and leaves the schedule. Notifications that fell due
// while the game was closed are shown at the next start.
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/FrameHook.h"
#include "sdk/desktop/notifications/DesktopNotifier.h"
#include "sdk/clients/notifications/NotificationsClient.h"

namespace sdk {

class DesktopNotifications final : public NotificationsClient {
 public:
  static constexpr const char* FILE_NAME = "notifications.json";
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  // `now` tells the time of day; the system clock unless a test sets its own.
  DesktopNotifications(engine::World& world, const std::filesystem::path& dataFolder,
                       WallClock now = std::chrono::system_clock::now);
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void RegisterChannel(NotificationChannel channel) override;
  void Schedule(Notification notification) override;
  void CancelAll() override;

  // In the order they were scheduled.
  const std::vector<Notification>& scheduled() const { return scheduled_; }

 private:
  void OnFrame();
  void ShowDue();
  void Show(const Notification& notification);
  void Save();

  std::filesystem::path file_;
  WallClock now_;
  std::vector<NotificationChannel> channels_;
  std::vector<Notification> scheduled_;
  bool unsaved_ = false;
  DesktopNotifier notifier_;
  engine::FrameHook hook_;
};

}  // namespace sdk
