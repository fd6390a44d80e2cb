#pragma once
// The real game, headless on the manual clock, with the desktop stand-ins of
// the outside services handed over as the app hands them: analytics into
// JSON lines in the data folder, remote configuration and world time over
// HTTP, house ads, the native layer and notifications. Web requests are
// polled at the start of every frame, as the app's loop does.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/io/JsonLibrary.h"
#include "sdk/clients/ServiceClients.h"
#include "sdk/desktop/DesktopServices.h"
#include "sdk/desktop/remoteconfig/HttpRemoteConfig.h"
#include "sdk/desktop/settings/ServiceSettings.h"
#include "testing/game/GameHarness.h"
#include "testing/game/PourFixture.h"

namespace services_test {

using Report = nlohmann::ordered_json;

// The first analytics service's reports.
inline constexpr const char* ANALYTICS = "analytics";
inline constexpr const char* HINT_BUTTON = "Game/Canvas/Popups/Popup Ingame/Stage/Hint";

// Ads that load at once and close at once, so pacing is all that decides.
sdk::ServiceSettings QuickAds();

class ServicesGame {
 public:
  // `previousRun`: a folder (see KeepFiles) whose preferences and remote
  // values this run starts with, as a later start of the same installation.
  explicit ServicesGame(sdk::ServiceSettings settings = QuickAds(), const std::filesystem::path& previousRun = {});
  ~ServicesGame();
  ServicesGame(const ServicesGame&) = delete;
  ServicesGame& operator=(const ServicesGame&) = delete;

  // Makes the stand-ins, hands them over and starts the gameplay scene.
  // `replace` may swap clients for test doubles first.
  void Start(const std::function<void(sdk::ServiceClients&)>& replace = {});
  // Frames until `done`; false when twenty seconds of real time pass first.
  bool FramesUntil(const std::function<bool()>& done);
  // Frames until the ads service has initialised and both full-screen ads loaded.
  void UntilAdsReady();

  // Copies the files a later run starts with into `folder`.
  void KeepFiles(const std::filesystem::path& folder) const;

  // Every report a service wrote, in order ("analytics", "second_analytics").
  std::vector<Report> Reports(std::string_view service) const;
  std::vector<Report> Named(std::string_view service, std::string_view name) const;

  // Taps a button of the full-screen ad on screen ("Interstitial", "Rewarded Video").
  bool TapAd(std::string_view format, std::string_view button);
  // Whether an overlay of the services ("Interstitial", "Banner", "Toast") is on screen.
  bool OnScreen(std::string_view overlay) const;
  // Real time since start-up on the game's clock.
  static double Now();

  const std::filesystem::path& data() const { return game.dataDir().path(); }

  testing_support::GameHarness game;
  sdk::ServiceSettings settings;
  sdk::ServiceClients clients;

 private:
  engine::FrameHook poll_;
  std::unique_ptr<sdk::DesktopServices> services_;
  bool started_ = false;
};

}  // namespace services_test
