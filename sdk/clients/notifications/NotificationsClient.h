#pragma once
// Local notifications: messages the system shows at a set time, on a channel
// the game registers first. Main thread only.
#include <chrono>
#include <string>

namespace sdk {

struct NotificationChannel {
  static constexpr int IMPORTANCE_LOW = 2;
  static constexpr int IMPORTANCE_DEFAULT = 3;
  static constexpr int IMPORTANCE_HIGH = 4;

  std::string id;
  std::string name;
  std::string description;
  int importance = IMPORTANCE_DEFAULT;
};

struct Notification {
  std::string channelId;
  std::string title;
  std::string text;
  std::chrono::system_clock::time_point fireTime;
};

class NotificationsClient {
 public:
  virtual ~NotificationsClient() = default;

  virtual void RegisterChannel(NotificationChannel channel) = 0;
  // A notification on a channel that is not registered is dropped (logged).
  virtual void Schedule(Notification notification) = 0;
  // Every notification scheduled and not yet shown.
  virtual void CancelAll() = 0;
};

}  // namespace sdk
