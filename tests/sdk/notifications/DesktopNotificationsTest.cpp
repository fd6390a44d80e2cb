/*
 * Checks that scheduled notifications are kept in the data folder, show once when due and can be
 * cancelled, and that the notifier passes its texts to notify-send unchanged. The schedule tests
 * replace the clock with a member they set by hand and remove the display variables, so a shown
 * notification becomes a log line. Opening a second service on the same folder stands for the next
 * run. The notifier test puts its own notify-send script first on the search path and reads back
 * the arguments.
 */
#include "sdk/desktop/notifications/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "../ServiceTesting.h"

namespace {

using namespace std::chrono_literals;
using sdk::DesktopNotifications;
using sdk::Notification;
using Time = std::chrono::system_clock::time_point;

// Sets an environment variable (or removes it, for nullptr) while it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because setenv and unsetenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was unset before is removed again, not set to an empty value.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

class DesktopNotificationsTest : public service_test::ServiceTest {
 public:
  const Time start = Time(std::chrono::seconds(1'800'000'000));
  Time now = start;

  std::unique_ptr<DesktopNotifications> Open() {
    // The clock reads the member now at each call, so assigning to now moves time for every
    // service opened here.
    auto notifications = std::make_unique<DesktopNotifications>(world, data.path(), [this] { return now; });
    notifications->RegisterChannel({"Default", "Default", "Default Notification"});
    return notifications;
  }
  static std::vector<std::string> Texts(const DesktopNotifications& notifications) {
    std::vector<std::string> texts;
    for (const Notification& n : notifications.scheduled()) texts.push_back(n.text);
    return texts;
  }

  // No desktop to show them on: shown notifications go to the log.
  ScopedEnv noX11{"DISPLAY", nullptr};
  ScopedEnv noWayland{"WAYLAND_DISPLAY", nullptr};
};

TEST_F(DesktopNotificationsTest, TheScheduleOutlivesTheRunAndEachNotificationShowsOnceWhenDue) {
  {
    auto lastRun = Open();
    for (int i = 0; i < 3; ++i) {
      // The three fire at start + 1, 7 and 13 hours.
      lastRun->Schedule({"Default", "Brimble", "message " + std::to_string(i), start + std::chrono::hours(1 + 6 * i)});
    }
  }
  auto notifications = Open();
  ASSERT_EQ(Texts(*notifications), (std::vector<std::string>{"message 0", "message 1", "message 2"}));
  EXPECT_EQ(notifications->scheduled()[2].fireTime, start + 13h);
  EXPECT_EQ(notifications->scheduled()[2].title, "Brimble");

  testing_support::LogCapture log;
  // One second early nothing may be shown, and exactly at the fire time the first is due.
  now = start + 1h - 1s;
  Frame();
  EXPECT_EQ(notifications->scheduled().size(), 3u);
  now = start + 1h;
  Frame();
  // A second frame at the same time must not show it again, so the log still holds one line.
  Frame();
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("Notification on \"Default\": Brimble: message 0 (the desktop shows no notifications)"));
  EXPECT_EQ(Texts(*notifications), (std::vector<std::string>{"message 1", "message 2"}));
  EXPECT_EQ(Texts(*Open()), (std::vector<std::string>{"message 1", "message 2"})) << "shown ones leave the file";
}

TEST_F(DesktopNotificationsTest, CancellingAllEmptiesTheKeptSchedule) {
  auto notifications = Open();
  notifications->Schedule({"Default", "Brimble", "come back", start + 1h});
  notifications->CancelAll();
  // Past the fire time, so a notification that had survived the cancelling would be logged in the
  // next frame.
  now = start + 2h;
  testing_support::LogCapture log;
  Frame();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(Open()->scheduled().empty());
}

TEST_F(DesktopNotificationsTest, AChannelThatIsNotRegisteredTakesNothing) {
  auto notifications = Open();
  testing_support::LogCapture log;
  notifications->Schedule({"Offers", "Brimble", "50% off", start + 1h});
  EXPECT_TRUE(notifications->scheduled().empty());
  EXPECT_TRUE(log.Contains("channel \"Offers\" is not registered"));
}

TEST(DesktopNotifierTest, TextsReachNotifySendAsTheyAreWithoutAShell) {
  testing_support::TempDir bin;
  // Writes each argument on a line of its own, then moves the file in place.
  testing_support::WriteFile(bin / "notify-send",
                             "#!/bin/sh\n"
                             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
                             "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
  std::filesystem::permissions(bin / "notify-send", std::filesystem::perms::owner_all);
  // The script's folder comes first, so it is found before an installed notify-send. The old PATH
  // stays behind it, as the script needs dirname and mv.
  const std::string searched = bin.path().string() + ":" + std::getenv("PATH");
  ScopedEnv path("PATH", searched.c_str());
  ScopedEnv display("DISPLAY", ":0");
  // A shell would run the $(touch ...) part and create the file "ran", and would take the quotes
  // away.
  const std::string text = "Level 3 waits; $(touch " + (bin / "ran").string() + ") \"go\"";

  sdk::DesktopNotifier notifier;
  ASSERT_TRUE(notifier.Show("-Brimble", text, false));
  // The script runs in its own process, so the test polls for up to 5000 sleeps of a millisecond.
  // The file appears by a move, so it is complete once it exists.
  for (int i = 0; i < 5000 && !std::filesystem::exists(bin / "args.txt"); ++i) std::this_thread::sleep_for(1ms);
  // The "--" ends the options, so a title that starts with a dash is still read as a title.
  EXPECT_EQ(testing_support::ReadFile(bin / "args.txt"),
            "--app-name=Brimble\n--urgency=normal\n--\n-Brimble\n" + text + "\n");
  EXPECT_FALSE(std::filesystem::exists(bin / "ran"));

  // Destroyed before the outer DISPLAY object, so ":0" comes back first and then the value from
  // before the test.
  ScopedEnv noDisplay("DISPLAY", nullptr);
  ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_FALSE(notifier.Show("Brimble", "no desktop", false));
}

}  // namespace
