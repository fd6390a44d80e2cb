#pragma once
// Local notifications: each start of the game cancels what an earlier run
// scheduled and schedules `messages` anew, the first one hour from now and
// each next one six hours after the one before, on the channel "Default".
#include <chrono>
#include <string>
#include <vector>

namespace sdk {
class NotificationsClient;
}

class PNManager {
 public:
  static constexpr const char* CHANNEL_ID = "Default";
  static constexpr const char* TITLE = "Brimble";
  static constexpr int FIRST_HOURS = 1;
  static constexpr int STEP_HOURS = 6;

  // What the game says when it has been away.
  static std::vector<std::string> DefaultMessages();

  // Cancels, registers the channel and schedules from `now`.
  static void Start(sdk::NotificationsClient& notifications, const std::vector<std::string>& messages,
                    std::chrono::system_clock::time_point now);
};
