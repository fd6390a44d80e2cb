/*
 * Runs the game with the desktop services attached, for tests that look at ads, analytics, remote
 * values and server time from outside. The constructor prepares content and any files kept from an
 * earlier run, Start then builds the service clients and starts the game, and the destructor stops
 * the services. In between, tests step frames until something has happened and read the results
 * from the overlay or from the analytics files in the data folder. KeepFiles hands an installation
 * on to a later run.
 */
#include "ServicesGame.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WebRequest.h"
#include "engine/ui/EventSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesModule.h"
#include "sdk/desktop/analytics/AnalyticsRecorder.h"
#include "sdk/desktop/base/Overlay.h"

namespace services_test {

// Ads load without delay and last no time, so tests that do not care about either need not wait. A
// test that does sets its own length afterwards.
sdk::ServiceSettings QuickAds() {
  sdk::ServiceSettings settings;
  // Goes over pointers so that the settings themselves change and not copies of them.
  for (sdk::AdFormatSettings* format :
       {&settings.ads.banner, &settings.ads.interstitial, &settings.ads.rewardedVideo, &settings.ads.appOpen}) {
    format->loadDelaySeconds = 0;
    format->lengthSeconds = 0;
  }
  return settings;
}

namespace {

// What an installation keeps from one run to the next.
constexpr const char* KEPT_FILES[] = {engine::PlayerPrefs::FILE_NAME, sdk::HttpRemoteConfig::FILE_NAME,
                                      UserData::SAVED_FN};

// A file that does not exist yet is skipped, since a short run may not have written all of them.
void CopyKept(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const char* file : KEPT_FILES) {
    if (std::filesystem::exists(from / file)) {
      std::filesystem::copy_file(from / file, to / file, std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace

ServicesGame::ServicesGame(sdk::ServiceSettings serviceSettings, const std::filesystem::path& previousRun)
    : settings(std::move(serviceSettings)),
      poll_(game.world(), engine::FrameStage::BeginFrame, [] { engine::WebRequest::PollAll(); }) {
  pour_fixture::AddContent(game);
  if (previousRun.empty()) return;
  // The files must be in place before the preferences are loaded from there.
  CopyKept(previousRun, data());
  engine::PlayerPrefs::Load(data() / engine::PlayerPrefs::FILE_NAME);
}

// Preferences are written first because the copy takes what is on disk. The user record is not
// saved here, so a test that needs its latest state saves it beforehand.
void ServicesGame::KeepFiles(const std::filesystem::path& folder) const {
  engine::PlayerPrefs::Save();
  CopyKept(data(), folder);
}

ServicesGame::~ServicesGame() {
  // Stopped while the clients and the world still exist, and before the preferences are saved for
  // the last time.
  StopServices();
  engine::PlayerPrefs::Save();
}

void ServicesGame::Start(const std::function<void(sdk::ServiceClients&)>& replace) {
  engine::World& world = game.world();
  // Short world-time waits and the same house-ad draws every run.
  services_ = std::make_unique<sdk::DesktopServices>(world, data(), settings,
                                                     sdk::DesktopServiceOptions{.worldTimeTimeoutSeconds = 0.5f,
                                                                                .adSeed = 1});
  clients = services_->Clients();
  // The last chance to swap or remove a client: the services start with whatever is left here,
  // before the game's own start.
  if (replace) replace(clients);
  StartServices(clients, world);
  game.Start();
}

// The limit is 20 seconds of real time, because servers answer in real time however fast the
// frames go. The short sleep leaves their threads room to work. A condition that already holds
// costs no frame.
bool ServicesGame::FramesUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    game.Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void ServicesGame::UntilAdsReady() {
  AdsManager& ads = AdsManager::Instance();
  // A failed ASSERT leaves only this function, so the calling test goes on.
  ASSERT_TRUE(FramesUntil([&] { return ads.isInitialize == 1 && ads.isRewardVideoAvaiable(); }));
  // The interstitial loads with the video, in the same frame.
  game.Frames(1);
}

std::vector<Report> ServicesGame::Reports(std::string_view service) const {
  std::vector<Report> reports;
  std::ifstream file(data() / sdk::AnalyticsRecorder::FOLDER / (std::string(service) + ".jsonl"));
  // Each line is one report. If the service has written no file, the loop ends at once and the
  // list is empty.
  for (std::string line; std::getline(file, line);) reports.push_back(Report::parse(line));
  return reports;
}

// Keeps the order in which the reports were written, so tests can compare sequences.
std::vector<Report> ServicesGame::Named(std::string_view service, std::string_view name) const {
  std::vector<Report> named;
  for (Report& report : Reports(service)) {
    if (report["name"] == name) named.push_back(std::move(report));
  }
  return named;
}

bool ServicesGame::TapAd(std::string_view format, std::string_view button) {
  return game.Tap(std::string(sdk::OVERLAY_CANVAS_NAME) + "/" + std::string(format) + "/" + std::string(button));
}

bool ServicesGame::OnScreen(std::string_view overlay) const {
  engine::GameObject* found = sdk::OverlayCanvas().Find(overlay);
  // An overlay that is still found but already destroyed counts as gone.
  return found && !found->IsDestroyed();
}

double ServicesGame::Now() { return engine::Time::realtimeAsDouble(); }

}  // namespace services_test
