// The run from the splash to the main menu, headless through the real game.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/GameSetup.h"
#include "game/delivery/ResourceManager.h"
#include "game/delivery/SplashScene.h"
#include "game/delivery/UILoading.h"
#include "game/delivery/WidgetLoadingBar.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupBase.h"
#include "game/signals/GameSignals.h"
#include "testing/game/GameHarness.h"

namespace {

class StartupTest : public ::testing::Test {
 protected:
  // The signals outlive the test, and a test's callback may refer to its local variables, so it
  // must not stay behind for the next one.
  ~StartupTest() override { GameSignals::Get().analyticsInited = nullptr; }

  // Builds the splash scene; its objects start in the next frame.
  SplashScene& OpenSplash() {
    game.world().scenes().LoadScene(SPLASH_SCENE);
    game.Frames(1);
    engine::GameObject* root = game.world().scenes().activeScene().Find("Splash");
    EXPECT_NE(root, nullptr);
    return *root->GetComponent<SplashScene>();
  }

  std::string SceneName() { return game.world().scenes().activeScene().name(); }

  // Frames until the active scene is `name`; how many it took, or -1.
  int FramesUntilScene(std::string_view name, int limit) {
    // Checks after each frame, so 1 means the very next frame. The -1 for a missed limit is why
    // callers ask for more than 0.
    for (int frames = 1; frames <= limit; ++frames) {
      game.Frames(1);
      if (SceneName() == name) return frames;
    }
    return -1;
  }

  testing_support::GameHarness game;
  testing_support::LogCapture log;
};

TEST_F(StartupTest, TheSplashShowsForItsMinimumTimeEvenWhenAllElseIsReady) {
  OpenSplash().timeLoading = 3;
  // At 60 frames a second 3 seconds are 180 frames, so after 179 the splash must still be there.
  game.Frames(179);
  EXPECT_EQ(SceneName(), SPLASH_SCENE) << "handed over before 3 seconds";
  EXPECT_LE(FramesUntilScene(LOADING_SCENE, 2), 2);
  EXPECT_TRUE(log.Contains("Scene 'Loading' loaded"));
}

TEST_F(StartupTest, TheSplashWaitsForAServiceUntilItReportsReady) {
  bool analyticsReady = false;
  GameSignals::Get().analyticsInited = [&] { return analyticsReady; };
  // The minimum time is long over after 5 seconds, which leaves the service as the one thing that
  // holds the splash.
  OpenSplash().timeLoading = 0.5f;
  game.Seconds(5);
  EXPECT_EQ(SceneName(), SPLASH_SCENE);
  analyticsReady = true;
  // The splash asks the service again in each frame, so it hands over in the first one after the
  // answer changes.
  EXPECT_EQ(FramesUntilScene(LOADING_SCENE, 5), 1);
}

TEST_F(StartupTest, ASilentServiceIsGivenUpOnAfterTheWaitLimit) {
  GameSignals::Get().analyticsInited = [] { return false; };
  SplashScene& splash = OpenSplash();
  splash.serviceWaitLimit = 4;
  // Two frames short of the 240 that make up 4 seconds; the handover has to fall within the next
  // three.
  game.Frames(4 * 60 - 2);
  EXPECT_EQ(SceneName(), SPLASH_SCENE);
  EXPECT_GT(FramesUntilScene(LOADING_SCENE, 3), 0);
  EXPECT_TRUE(log.Contains("Splash: analytics not ready after 4"));
}

TEST_F(StartupTest, AFreshInstallationReachesTheMainMenuOnShippedResources) {
  OpenSplash();
  ASSERT_GT(FramesUntilScene(GAME_SCENE, 600), 0);
  game.Seconds(1);

  ASSERT_NE(Brimble::instance, nullptr);
  PopupBase* menu = game.Screen(Brimble::POPUP_MAIN_MENU);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isActiveAndEnabled());
  ASSERT_NE(ResourceManager::instance, nullptr);
  EXPECT_FALSE(ResourceManager::instance->loaded);
  std::vector<std::string> expected{"Scene 'Splash' loaded",
                                    "Scene 'Loading' loaded",
                                    "Existing asset bundle count: 0",
                                    "Loading from existing assetbundle failed.",
                                    " LOADING STEP 4 *****************",
                                    "Scene 'Game' loaded",
                                    " LOADING STEP 5 *****************",
                                    "FINAL STEP *********************"};
  // Each search starts where the last one matched, so the lines must come in this order, with
  // others allowed in between.
  auto next = log.lines().begin();
  for (const std::string& line : expected) {
    next = std::find_if(next, log.lines().end(),
                        [&](const std::string& logged) { return logged.find(line) != std::string::npos; });
    ASSERT_NE(next, log.lines().end()) << "missing, or out of order: " << line;
  }
  // The loading screen has gone and lets the menu take the taps.
  EXPECT_TRUE(game.Tap("Game/Canvas/Popups/Popup Main Menu/TapToStart"));
}

TEST_F(StartupTest, TheSceneBarStartsFromTheTimeDrivenPrefill) {
  OpenSplash();
  ASSERT_GT(FramesUntilScene(LOADING_SCENE, 600), 0);
  UILoading* loading = UILoading::instance;
  ASSERT_NE(loading, nullptr);
  WidgetLoadingBar* bar = loading->widget_fill_loading_scene.Get();
  ASSERT_NE(bar, nullptr);
  // The bar moves once the load has begun; from then on it is prefill +
  // progress × (1 − prefill), the prefill growing by a frame's share of 4 s.
  int frames = 0;
  while (bar->fillAmount() == 0 && frames++ < 600) game.Frames(1);
  const float firstPrefill = loading->loading_scene_prefill;
  // One frame's share of the 4 seconds: 1 / 240, about 0.0042.
  EXPECT_FLOAT_EQ(firstPrefill, 1.0f / 60 / 4);
  float previous = bar->fillAmount();
  // The frame that first moved the bar already counts as one.
  int loadFrames = 1;
  while (bar->fillAmount() < 0.9f && loadFrames < 30) {
    game.Frames(1);
    ++loadFrames;
    // The prefill grows with time, so the bar has to advance in every frame, even when the load
    // itself reports no progress.
    EXPECT_GT(bar->fillAmount(), previous);
    previous = bar->fillAmount();
  }
  const float prefill = loading->loading_scene_prefill;
  EXPECT_FLOAT_EQ(prefill, loadFrames / 60.0f / 4);
  // The load's progress stands at 0.9 here. After 6 frames, for example, the prefill is 6 / 240 =
  // 0.025 and the bar 0.025 + 0.9 × 0.975 = 0.9025.
  EXPECT_FLOAT_EQ(bar->fillAmount(), prefill + 0.9f * (1 - prefill));
  EXPECT_LT(bar->fillAmount(), 1.0f);
  ASSERT_GT(FramesUntilScene(GAME_SCENE, 120), 0);
  game.Frames(1);
  // The last part is filled once the game scene is active, so the bar is full only after the
  // handover.
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

}  // namespace
