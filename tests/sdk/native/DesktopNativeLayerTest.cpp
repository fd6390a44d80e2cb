/*
 * Checks the toasts, clipboard sharing and app-open ads of the desktop native layer by looking up
 * its overlay objects in the scene that outlives scene changes. The fixture builds a house ad
 * network, steps frames until it is initialized and then puts the layer on top of it. Tests step a
 * counted number of frames, so each overlay is checked on the frame where it should appear or
 * vanish.
 */
#include "sdk/desktop/native/DesktopNativeLayer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "../ServiceTesting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "sdk/desktop/ads/HouseAdNetwork.h"

namespace {

using sdk::DesktopNativeLayer;

// Turns seconds into frame counts; the tests count on each frame moving the clock by a sixtieth of
// a second.
constexpr int FRAMES_PER_SECOND = 60;

class DesktopNativeLayerTest : public service_test::ServiceTest {
 public:
  static engine::GameObject* Overlay(std::string_view path) {
    return engine::World::Current().scenes().dontDestroyOnLoadScene().Find(path);
  }
  static std::string ToastText() {
    engine::GameObject* toast = Overlay("Service Overlays/Toast/Text");
    return toast ? toast->GetComponent<engine::Text>()->text() : "(none)";
  }

  engine::EventSystem& events = engine::EventSystem::Install(world);
  // Change this before Start, which hands it to the ad network.
  sdk::AdNetworkSettings adSettings;
  std::unique_ptr<sdk::HouseAdNetwork> ads;
  std::unique_ptr<DesktopNativeLayer> layer;

  // Called by each test rather than from SetUp, so that a test can change adSettings first.
  void Start() {
    ads = std::make_unique<sdk::HouseAdNetwork>(world, adSettings);
    ads->Initialize({});
    Frames(static_cast<int>(sdk::HouseAdNetwork::INITIALIZE_SECONDS * FRAMES_PER_SECOND));
    layer = std::make_unique<DesktopNativeLayer>(world, *ads);
  }
  void TearDown() override {
    // The layer was given the ad network by reference, so it goes first.
    layer.reset();
    ads.reset();
  }
};

TEST_F(DesktopNativeLayerTest, AToastStaysForItsTimeAndANewerOneReplacesIt) {
  Start();
  layer->ShowToast("No ad available!");
  EXPECT_EQ(ToastText(), "No ad available!");
  Frames(FRAMES_PER_SECOND);
  layer->ShowToast("Again");
  // Counted from the second toast. If the first one's time still ran, the text would be gone a
  // second too early.
  Frames(static_cast<int>(DesktopNativeLayer::TOAST_SECONDS * FRAMES_PER_SECOND) - 1);
  EXPECT_EQ(ToastText(), "Again");
  Frame();
  EXPECT_EQ(ToastText(), "(none)");
}

TEST_F(DesktopNativeLayerTest, SharingCopiesToTheClipboardWhereThereIsOne) {
  Start();
  testing_support::LogCapture log;
  layer->Share("I filled level 12!");
  EXPECT_TRUE(log.Contains("no clipboard")) << "no video system, no clipboard";
  EXPECT_EQ(ToastText(), "(none)");

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  layer->Share("I filled level 12!");
  // SDL hands over a copy that the caller must release with SDL_free.
  char* copied = SDL_GetClipboardText();
  EXPECT_STREQ(copied, "I filled level 12!");
  SDL_free(copied);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(ToastText(), DesktopNativeLayer::COPIED_TOAST);
}

TEST_F(DesktopNativeLayerTest, AnAppOpenAdIsShownOnceLoadedAndCanBeClosed) {
  adSettings.appOpen.loadDelaySeconds = 1;
  Start();
  layer->ShowAppOpenAds();
  layer->ShowAppOpenAds();  // one at a time
  // A delay of 1 second is 60 frames: nothing shows after 59, and the next frame brings the ad.
  Frames(FRAMES_PER_SECOND - 1);
  EXPECT_EQ(Overlay("Service Overlays/App Open"), nullptr);
  Frame();
  ASSERT_NE(Overlay("Service Overlays/App Open"), nullptr);
  EXPECT_TRUE(events.Tap("Service Overlays/App Open/Close"));
  Frame();
  EXPECT_EQ(Overlay("Service Overlays/App Open"), nullptr);

  layer->ShowAppOpenAds();
  Frames(FRAMES_PER_SECOND);
  EXPECT_NE(Overlay("Service Overlays/App Open"), nullptr) << "a closed ad makes room for the next";
}

TEST_F(DesktopNativeLayerTest, AnAppOpenAdThatDoesNotFillIsLogged) {
  // With a fill rate of 0 no load succeeds, so the delay ends in a log line instead of an overlay.
  adSettings.appOpen.fillRate = 0;
  Start();
  testing_support::LogCapture log;
  layer->ShowAppOpenAds();
  Frames(static_cast<int>(adSettings.appOpen.loadDelaySeconds * FRAMES_PER_SECOND));
  EXPECT_TRUE(log.Contains("App-open ad not loaded: No fill"));
  EXPECT_EQ(Overlay("Service Overlays/App Open"), nullptr);
}

}  // namespace
