// The notifications a start of the game leaves scheduled.
#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "game/services/PNManager.h"
#include "sdk/desktop/notifications/DesktopNotifications.h"

namespace {

using std::chrono::hours;
using Clock = std::chrono::system_clock;

TEST(Notifications, ThreeMessagesFallDueAfterOneSevenAndThirteenHours) {
  testing_support::TempDir data;
  engine::World world;
  // A fixed start makes the due times exact. The clock lambda reads the local variable by
  // reference, so assigning to it moves the time the notifications see.
  const Clock::time_point start = Clock::from_time_t(1'800'000'000);
  Clock::time_point now = start;
  sdk::DesktopNotifications notifications(world, data.path(), [&] { return now; });
  const std::vector<std::string> messages{"one", "two", "three"};
  PNManager::Start(notifications, messages, start);

  ASSERT_EQ(notifications.scheduled().size(), 3u);
  const int expectedHours[] = {1, 7, 13};
  for (size_t i = 0; i < 3; ++i) {
    const sdk::Notification& scheduled = notifications.scheduled()[i];
    EXPECT_EQ(scheduled.fireTime - start, hours(expectedHours[i])) << i;
    EXPECT_EQ(scheduled.text, messages[i]);
    EXPECT_EQ(scheduled.title, "Brimble");
    EXPECT_EQ(scheduled.channelId, "Default");
  }

  // At two hours the message due after one hour is past, while those due after seven and thirteen
  // still wait.
  now = start + hours(2);
  world.Step();  // the first one is shown and leaves the schedule
  ASSERT_EQ(notifications.scheduled().size(), 2u);
  PNManager::Start(notifications, messages, now);  // the game starts again two hours later
  // Without the cancelling there would be five: two left over and three new.
  ASSERT_EQ(notifications.scheduled().size(), 3u) << "the two pending ones were cancelled";
  // The hours count from the second start, so the first is due three hours after the original
  // start and the last fifteen.
  EXPECT_EQ(notifications.scheduled()[0].fireTime, now + hours(1));
  EXPECT_EQ(notifications.scheduled()[2].fireTime, now + hours(13));
}

TEST(Notifications, NoMessagesScheduleNothingAndTheGameSchedulesItsOwn) {
  testing_support::TempDir data;
  engine::World world;
  sdk::DesktopNotifications notifications(world, data.path());
  PNManager::Start(notifications, {}, Clock::now());
  EXPECT_TRUE(notifications.scheduled().empty());

  // The sizes alone would also match at 0 and 0, so the last check makes sure the game has
  // messages of its own.
  PNManager::Start(notifications, PNManager::DefaultMessages(), Clock::now());
  EXPECT_EQ(notifications.scheduled().size(), PNManager::DefaultMessages().size());
  EXPECT_FALSE(PNManager::DefaultMessages().empty());
}

// Reads the schedule file as plain text while the game still runs, so it must be written during
// play and not just at exit. Each message has to stand in it letter for letter.
TEST(Notifications, AGameStartLeavesItsScheduleInTheDataFolder) {
  services_test::ServicesGame run;
  run.Start();
  run.game.Frames(2);
  const std::string schedule = testing_support::ReadFile(run.data() / sdk::DesktopNotifications::FILE_NAME);
  for (const std::string& message : PNManager::DefaultMessages()) {
    EXPECT_NE(schedule.find(message), std::string::npos) << message;
  }
}

}  // namespace
