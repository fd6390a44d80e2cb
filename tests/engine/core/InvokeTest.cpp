/*
 * Checks calling methods by name, at once through CallMethod or later through Invoke and
 * InvokeRepeating. ENGINE_METHODS lists the names a class answers to, and a lookup goes from the
 * object's own class to its bases. Each method that runs notes its name and the frame number, so
 * the log shows when a call came due. Delays convert to frames at 60 per second of scaled time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "testing/TestSupport.h"

using engine::GameObject;
using engine::Time;
using engine::World;

namespace {

using Log = std::vector<std::string>;

// NotRegistered is public but left out of ENGINE_METHODS, so it can be called from C++ but not by
// name.
class Screen : public engine::Behaviour {
  ENGINE_COMPONENT(Screen)
  ENGINE_METHODS(Screen, Hide, Close)

 public:
  Log* log = nullptr;
  void Hide() { Note("Hide"); }
  void Close() { Note("Close"); }
  void NotRegistered() { Note("NotRegistered"); }

 protected:
  void Note(const std::string& what) { log->push_back(what + "@" + std::to_string(Time::frameCount())); }
};

// Hide is not virtual and merely hides the one in Screen. A call by name picks this version
// because the subclass's table is consulted before its base's.
class IngameScreen : public Screen {
  ENGINE_COMPONENT(IngameScreen)
  ENGINE_METHODS(IngameScreen, ClickHandler, Hide)

 public:
  void ClickHandler() { Note("ClickHandler"); }
  void Hide() { Note("IngameScreen.Hide"); }
};

// No table of its own: it answers with its base's.
class PlainIngame : public IngameScreen {
  ENGINE_COMPONENT(PlainIngame)
};

// The log is declared before the world and so is destroyed after it, which keeps the pointers held
// by the screens valid during teardown.
struct Harness {
  Log log;
  World world;
  template <class T>
  T* Make() {
    T* screen = GameObject::Create("screen")->AddComponent<T>();
    // Set only after AddComponent has returned, so a screen must not write to the log from Awake
    // or OnEnable.
    screen->log = &log;
    return screen;
  }
};

TEST(Methods, CallByNameFindsOwnAndInheritedMethods) {
  Harness h;
  testing_support::LogCapture capture;
  auto* ingame = h.Make<IngameScreen>();
  EXPECT_TRUE(ingame->CallMethod("ClickHandler"));
  EXPECT_TRUE(ingame->CallMethod("Close"));  // from Screen
  EXPECT_TRUE(ingame->CallMethod("Hide"));   // the subclass's own wins
  EXPECT_FALSE(ingame->CallMethod("NotRegistered"));
  EXPECT_FALSE(h.Make<Screen>()->CallMethod("ClickHandler"));  // a base does not see subclass methods
  EXPECT_TRUE(h.Make<PlainIngame>()->CallMethod("ClickHandler"));
  EXPECT_EQ(h.log, (Log{"ClickHandler@0", "Close@0", "IngameScreen.Hide@0", "ClickHandler@0"}));
  EXPECT_TRUE(capture.Contains("IngameScreen on 'screen': no method 'NotRegistered' to call"));
  EXPECT_TRUE(capture.Contains("Screen on 'screen': no method 'ClickHandler' to call"));
}

TEST(Invoke, CallsAfterTheDelayInScaledTime) {
  Harness h;
  auto* screen = h.Make<IngameScreen>();
  h.world.Step(10);
  // 1.25 s is 75 frames, so a call made after frame 10 comes due at frame 85. Later, at frame 110
  // and half speed, 0.5 s of scaled time takes 60 frames, which gives 170.
  screen->Invoke("ClickHandler", 1.25f);
  EXPECT_TRUE(screen->IsInvoking("ClickHandler"));
  EXPECT_FALSE(screen->IsInvoking("Close"));
  h.world.Step(100);
  EXPECT_EQ(h.log, (Log{"ClickHandler@85"}));
  EXPECT_FALSE(screen->IsInvoking("ClickHandler"));

  Time::SetTimeScale(0.5f);
  screen->Invoke("Close", 0.5f);
  h.world.Step(100);
  EXPECT_EQ(h.log, (Log{"ClickHandler@85", "Close@170"}));
}

TEST(Invoke, CancelByNameOrAll) {
  Harness h;
  auto* screen = h.Make<IngameScreen>();
  screen->Invoke("ClickHandler", 0.1f);
  screen->Invoke("Close", 0.1f);
  screen->Invoke("Hide", 0.1f);
  screen->CancelInvoke("Close");
  EXPECT_TRUE(screen->IsInvoking());
  // The calls are due after 6 frames, so after 3 they are still pending and the cancel has
  // something to remove.
  h.world.Step(3);
  screen->CancelInvoke();
  EXPECT_FALSE(screen->IsInvoking());
  h.world.Step(10);
  EXPECT_TRUE(h.log.empty());
}

TEST(Invoke, RepeatingUntilCancelled) {
  Harness h;
  auto* screen = h.Make<IngameScreen>();
  // The first call comes after 30 frames and the rest every 15: 30, 45, 60. The cancel follows the
  // call at frame 60, and the next 60 frames must stay silent.
  screen->InvokeRepeating("ClickHandler", 0.5f, 0.25f);
  h.world.Step(60);
  screen->CancelInvoke("ClickHandler");
  h.world.Step(60);
  EXPECT_EQ(h.log, (Log{"ClickHandler@30", "ClickHandler@45", "ClickHandler@60"}));
}

// Pending calls depend on the object existing, not on it being enabled or active. The destroyed
// screen is gone at the end of the first frame, before its call would come due at frame 6.
TEST(Invoke, SurvivesDisableAndDeactivationButNotDestruction) {
  Harness h;
  auto* disabled = h.Make<IngameScreen>();
  auto* deactivated = h.Make<IngameScreen>();
  auto* destroyed = h.Make<IngameScreen>();
  disabled->Invoke("ClickHandler", 0.1f);
  deactivated->Invoke("Close", 0.1f);
  destroyed->Invoke("Hide", 0.1f);
  disabled->SetEnabled(false);
  deactivated->gameObject()->SetActive(false);
  GameObject::Destroy(destroyed->gameObject());
  h.world.Step(10);
  EXPECT_EQ(h.log, (Log{"ClickHandler@6", "Close@6"}));
}

TEST(Invoke, CanBeScheduledOnAnInactiveObject) {
  Harness h;
  auto* screen = h.Make<IngameScreen>();
  screen->gameObject()->SetActive(false);
  screen->Invoke("ClickHandler", 0.1f);
  h.world.Step(10);
  EXPECT_EQ(h.log, (Log{"ClickHandler@6"}));
}

TEST(Invoke, UnknownMethodIsLoggedAndNotScheduled) {
  Harness h;
  testing_support::LogCapture capture;
  auto* screen = h.Make<Screen>();
  // The name is checked when Invoke is called, so the message appears without a frame being
  // stepped.
  screen->Invoke("Missing", 0);
  EXPECT_FALSE(screen->IsInvoking("Missing"));
  EXPECT_TRUE(capture.Contains("Screen on 'screen': Invoke of 'Missing', which is not a registered method"));
}

}  // namespace
