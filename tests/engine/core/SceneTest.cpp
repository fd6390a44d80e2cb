/*
 * Loads scenes by name and checks when the switch happens, what survives it and how it is
 * reported. A scene is registered with a builder function, and a load request waits until a Step
 * runs that builder and replaces the active scene. Objects handed to DontDestroyOnLoad move to a
 * separate scene that loads leave alone. The tests share a harness with two registered scenes,
 * whose Recorders log to one CallLog.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "Recorder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "testing/TestSupport.h"

using core_test::CallLog;
using core_test::Only;
using core_test::Recorder;
using engine::AsyncOperation;
using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::World;

namespace {

struct SceneHarness {
  // Declared before world, so it is destroyed after it and can take the calls logged during
  // teardown.
  CallLog log;
  World world;
  SceneHarness() {
    // The builder runs at load time, not here, and what it creates lands in the scene being
    // loaded. It captures this, so the harness has to stay where it was built.
    world.scenes().Register("Splash", [this](Scene&) {
      GameObject::Create("analytics")->AddComponent<Recorder>(&log);
      GameObject::Create("splash")->AddComponent<Recorder>(&log);
    });
    world.scenes().Register("Game", [this](Scene& scene) {
      GameObject* canvas = GameObject::Create("Canvas");
      GameObject::Create("Popups", canvas)->AddComponent<Recorder>(&log);
      log.push_back("built " + scene.name());
    });
  }
  std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (GameObject* root : world.scenes().activeScene().rootObjects()) names.push_back(root->name());
    return names;
  }
};

TEST(SceneManager, LoadReplacesTheSceneAtTheEndOfTheFrameKeepingDontDestroyOnLoad) {
  SceneHarness h;
  h.world.scenes().LoadScene("Splash");
  // LoadScene only records the request; the old scene stays active until the frame ends.
  EXPECT_EQ(h.world.scenes().activeScene().name(), "Untitled");
  h.world.Step();
  EXPECT_EQ(h.world.scenes().activeScene().name(), "Splash");
  EXPECT_EQ(h.RootNames(), (std::vector<std::string>{"analytics", "splash"}));
  GameObject* analytics = h.world.scenes().activeScene().Find("analytics");
  h.world.scenes().DontDestroyOnLoad(analytics);
  // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
  // plain pointer would dangle.
  Ref<GameObject> splash = h.world.scenes().activeScene().Find("splash");
  // Lets both objects start, so the log after the clear holds no Start of theirs.
  h.world.Step();
  h.log.clear();

  h.world.scenes().LoadScene("Game");
  h.world.Step();
  EXPECT_FALSE(splash);
  EXPECT_EQ(h.RootNames(), (std::vector<std::string>{"Canvas"}));
  EXPECT_NE(h.world.scenes().activeScene().Find("Canvas/Popups"), nullptr);
  EXPECT_TRUE(analytics->activeInHierarchy());
  EXPECT_EQ(analytics->scene(), &h.world.scenes().dontDestroyOnLoadScene());
  // The old scene goes first, the new one wakes during the load and starts next frame.
  EXPECT_EQ(Only(h.log, {"OnDestroy", "Awake", "Start"}), (CallLog{"splash.OnDestroy", "Popups.Awake"}));
  h.world.Step();
  // The log still holds the loading frame, in which the old scene updated once more: that gives
  // the first two Updates. The next frame then starts Popups and updates the surviving object
  // ahead of the new scene's.
  EXPECT_EQ(Only(h.log, {"Start", "Update"}),
            (CallLog{"analytics.Update", "splash.Update", "Popups.Start", "analytics.Update", "Popups.Update"}));
}

TEST(SceneManager, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  SceneHarness h;
  std::shared_ptr<AsyncOperation> load = h.world.scenes().LoadSceneAsync("Game");
  ASSERT_TRUE(load);
  // Set before the first Step, or the third frame would already activate the scene.
  load->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    h.world.Step();
    progress.push_back(load->progress());
  }
  // Progress rises by 0.3 a frame and stops at 0.9 after three; the other three frames show it
  // holding there.
  EXPECT_THAT(progress,
              ::testing::Pointwise(::testing::FloatEq(), std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f}));
  EXPECT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(h.world.scenes().activeScene().name(), "Untitled");

  load->allowSceneActivation = true;
  // Loading was already finished, so one frame is enough to activate.
  h.world.Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(h.world.scenes().activeScene().name(), "Game");
  EXPECT_EQ(Only(h.log, {"Awake"}), (CallLog{"Popups.Awake"}));
}

TEST(SceneManager, AsyncLoadAllowedFromTheStartActivatesWhenLoaded) {
  SceneHarness h;
  auto load = h.world.scenes().LoadSceneAsync("Game");
  // Two frames bring progress to 0.6; the third completes the load and activates the scene in the
  // same Step.
  h.world.Step(2);
  EXPECT_FALSE(load->isDone());
  h.world.Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(h.world.scenes().activeScene().name(), "Game");
}

TEST(SceneManager, UnknownSceneIsLoggedAndIgnored) {
  SceneHarness h;
  testing_support::LogCapture capture;
  // Gives the current scene something to lose: a request for an unknown name must not unload it.
  GameObject::Create("kept");
  h.world.scenes().LoadScene("Nowhere");
  // The asynchronous form reports an unknown name by returning null, so callers have to check
  // before using the operation.
  EXPECT_EQ(h.world.scenes().LoadSceneAsync("Nowhere"), nullptr);
  h.world.Step();
  EXPECT_EQ(h.RootNames(), (std::vector<std::string>{"kept"}));
  EXPECT_TRUE(capture.Contains("LoadScene: no scene named 'Nowhere' is registered"));
}

TEST(SceneManager, DontDestroyOnLoadOfAChildKeepsItsRoot) {
  SceneHarness h;
  testing_support::LogCapture capture;
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  h.world.scenes().DontDestroyOnLoad(child);
  h.world.scenes().LoadScene("Game");
  h.world.Step();
  // The whole tree moves with its root; the child is not detached to survive alone. The log says
  // that the object passed in was no root.
  EXPECT_EQ(child->parent(), root);
  EXPECT_EQ(h.world.scenes().dontDestroyOnLoadScene().GetRoot(0), root);
  EXPECT_TRUE(capture.Contains("not a root object"));
}

TEST(SceneManager, ListenersHearOfEachLoadedScene) {
  SceneHarness h;
  std::vector<std::string> loaded;
  h.world.scenes().AddSceneLoadedListener([&](Scene& scene) { loaded.push_back(scene.name()); });
  h.world.scenes().LoadScene("Splash");
  h.world.Step();
  h.world.scenes().LoadScene("Game");
  h.world.Step();
  // One call per load, in load order, each with the scene that was just loaded.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Splash", "Game"}));
}

}  // namespace
