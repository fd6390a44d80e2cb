/*
 * Builds the desktop services and lends them to the game as plain pointers. The constructor
 * spreads the world, data folder and settings over them, Clients() gathers them for the game, and
 * the destructor lets analytics finish before they go.
 */
#include "sdk/desktop/DesktopServices.h"

#include <random>

#include "sdk/desktop/ads/HouseAdNetwork.h"
#include "sdk/desktop/analytics/FileAnalytics.h"
#include "sdk/desktop/analytics/FileSecondAnalytics.h"
#include "sdk/desktop/leaderboard/SignedOutLeaderboard.h"
#include "sdk/desktop/native/DesktopNativeLayer.h"
#include "sdk/desktop/notifications/DesktopNotifications.h"
#include "sdk/desktop/remoteconfig/HttpRemoteConfig.h"
#include "sdk/desktop/worldtime/HttpWorldTime.h"

namespace sdk {

// The native layer is built from *ads_, so ads_ must stay declared before native_ in the class:
// members are made in that order, whatever this list says. An adSeed of 0 counts as given; only an
// empty one draws a fresh seed.
DesktopServices::DesktopServices(engine::World& world, const std::filesystem::path& dataFolder,
                                 const ServiceSettings& settings, const DesktopServiceOptions& options)
    : analytics_(std::make_unique<FileAnalytics>(world, dataFolder, settings.collectorUrl)),
      secondAnalytics_(std::make_unique<FileSecondAnalytics>(world, dataFolder, settings.collectorUrl)),
      remoteConfig_(std::make_unique<HttpRemoteConfig>(world, dataFolder, settings.configUrl)),
      worldTime_(std::make_unique<HttpWorldTime>(
          world, settings.timeHost, options.worldTimeTimeoutSeconds.value_or(HttpWorldTime::DEFAULT_TIMEOUT_SECONDS))),
      ads_(std::make_unique<HouseAdNetwork>(world, settings.ads,
                                            options.adSeed ? *options.adSeed : std::random_device()())),
      native_(std::make_unique<DesktopNativeLayer>(world, *ads_)),
      notifications_(std::make_unique<DesktopNotifications>(world, dataFolder)),
      leaderboard_(std::make_unique<SignedOutLeaderboard>(world)) {}

// The body runs before any member is destroyed, so both recorders still exist here.
DesktopServices::~DesktopServices() {
  AnalyticsRecorder* recorders[] = {&analytics_->recorder(), &secondAnalytics_->recorder()};
  AnalyticsRecorder::FinishPosting(recorders);
}

// The pointers are borrowed and go stale when this object is destroyed.
ServiceClients DesktopServices::Clients() const {
  return {.analytics = analytics_.get(),
          .secondAnalytics = secondAnalytics_.get(),
          .remoteConfig = remoteConfig_.get(),
          .ads = ads_.get(),
          .native = native_.get(),
          .notifications = notifications_.get(),
          .worldTime = worldTime_.get(),
          .leaderboard = leaderboard_.get()};
}

}  // namespace sdk
