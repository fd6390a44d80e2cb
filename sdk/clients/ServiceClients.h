#pragma once
// The outside services the game talks to, made by the app and handed to the
// game's managers at start. Each must outlive the run of the game it is given to;
// a missing one (null) leaves its part of the game offline.
namespace sdk {
class AdsClient;
class AnalyticsClient;
class LeaderboardClient;
class NativeLayer;
class NotificationsClient;
class RemoteConfigClient;
class SecondAnalyticsClient;
class WorldTimeClient;

struct ServiceClients {
  sdk::AnalyticsClient* analytics = nullptr;
  sdk::SecondAnalyticsClient* secondAnalytics = nullptr;
  sdk::RemoteConfigClient* remoteConfig = nullptr;
  sdk::AdsClient* ads = nullptr;
  sdk::NativeLayer* native = nullptr;
  sdk::NotificationsClient* notifications = nullptr;
  sdk::WorldTimeClient* worldTime = nullptr;
  sdk::LeaderboardClient* leaderboard = nullptr;
};

}  // namespace sdk
