/*
 * Replaces the scheduled local notifications with a fresh series counted from the given time.
 */
#include "game/services/PNManager.h"

#include "sdk/clients/notifications/NotificationsClient.h"

std::vector<std::string> PNManager::DefaultMessages() {
  return {"A new picture is waiting to be filled!", "Can you pour a perfect crown today?",
          "Your liquid is getting cold. Come back and pour!"};
}

void PNManager::Start(sdk::NotificationsClient& notifications, const std::vector<std::string>& messages,
                      std::chrono::system_clock::time_point now) {
  // Has to come first: later it would also cancel the new series.
  notifications.CancelAll();
  // Android 8 and later drop notifications whose channel does not exist, so this precedes
  // scheduling.
  notifications.RegisterChannel({.id = CHANNEL_ID,
                                 .name = "Default",
                                 .description = "Default Notification",
                                 .importance = sdk::NotificationChannel::IMPORTANCE_DEFAULT});
  for (std::size_t i = 0; i < messages.size(); ++i) {
    // The third message (i = 2) fires after 1 + 6 * 2 = 13 hours.
    const auto hours = std::chrono::hours(FIRST_HOURS + STEP_HOURS * static_cast<int>(i));
    notifications.Schedule({.channelId = CHANNEL_ID, .title = TITLE, .text = messages[i], .fireTime = now + hours});
  }
}
