/*
 * Runs an Animator frame by frame on a small tree, Popup with Panel below it and Badge below that,
 * and checks its current state, the values it writes to components and the events it sends. The
 * fixture parses one controller and gives it to the animator; a test then plays a state, advances
 * the world with Step and reads the result. Play and disabling show their effect at once, while
 * poses from keyframes and events need a Step. Expected times rest on frames of 1/60 s, so 15
 * steps are a quarter of a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "testing/TestSupport.h"

using namespace engine;

namespace {

// Receives animation events by name.
class Receiver : public Behaviour {
  // The method names registered here must match the "method" strings in the controller's events,
  // because that is how an event finds its function.
  ENGINE_COMPONENT(Receiver)
  ENGINE_METHODS(Receiver, OnHalf, OnTick, OnPopped)

 public:
  std::vector<std::string> calls;
  Animator* playOnHalf = nullptr;  // plays "Idle" from inside the event
  // The call is recorded before Play runs, so it is counted even when the event itself changes the
  // state.
  void OnHalf() {
    calls.push_back("OnHalf");
    if (playOnHalf) playOnHalf->Play("Idle", 0, 0);
  }
  void OnTick() { calls.push_back("OnTick"); }
  void OnPopped() { calls.push_back("OnPopped"); }
};

// 60 frames a second on the manual clock: state times advance by 1/60 a frame.
constexpr const char* CONTROLLER = R"({
  "clips": [
    { "name": "Fade Out", "length": 1,
      "tracks": [ { "path": "Panel", "property": "alpha", "keys": [[0, 1], [1, 0]] },
                  { "path": "Panel", "property": "position", "keys": [[0, 0, 0], [1, 100, -50]] },
                  { "path": "Panel/Badge", "property": "active", "keys": [[0, true], [0.5, false]] },
                  { "path": "Panel", "property": "fillAmount", "keys": [[0, 0], [1, 1]] },
                  { "path": "Panel", "property": "color", "keys": [[0, 1, 0, 0]] },
                  { "path": "Panel", "property": "scale", "keys": [[0, 2, 3]] } ],
      "events": [ { "time": 0.51, "method": "OnHalf" } ] },
    { "name": "Spin", "length": 0.5, "loop": true,
      "tracks": [ { "property": "rotation", "keys": [[0, 0], [0.5, 360]] } ],
      "events": [ { "time": 0, "method": "OnTick" } ] },
    { "name": "Pop", "length": 0.2, "events": [ { "time": 0.2, "method": "OnPopped" } ] }
  ],
  "states": [
    { "name": "Idle" },
    { "name": "Fade Out" },
    { "name": "Spin" },
    { "name": "Score Win", "clip": "Pop", "next": "Idle" }
  ]
})";

// Members are initialised in the order they are declared, and that order matters: the world comes
// first so that it exists when the objects are created, and each parent comes before its child.
// The plain pointers own nothing here.
struct AnimatorTest : ::testing::Test {
  World world;
  GameObject* popup = GameObject::Create("Popup");
  GameObject* panel = GameObject::Create("Panel", popup);
  GameObject* badge = GameObject::Create("Badge", panel);
  Receiver* receiver = popup->AddComponent<Receiver>();
  Animator* animator = popup->AddComponent<Animator>();
  RectTransform* panelRect = panel->AddComponent<RectTransform>();
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  Image* image = panel->AddComponent<Image>();

  AnimatorTest() {
    auto controller = AnimatorController::Parse(CONTROLLER, "Test.controller");
    // A constructor cannot use the ASSERT macros, which return from the function, so this is an
    // EXPECT.
    EXPECT_NE(controller, nullptr);
    animator->SetController(controller);
    // These four values differ from the clip's colour, so tests can tell a kept alpha of 0.8 and a
    // restored colour from what the clip writes.
    image->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
  }
};

TEST_F(AnimatorTest, PlayingTheCurrentStateGoesOnUnlessATimeIsGiven) {
  EXPECT_EQ(animator->GetCurrentState(), "Idle") << "the first state is the default";
  animator->Play("Fade Out");
  world.Step(15);
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-4);
  animator->Play("Fade Out");
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-4) << "already current: not restarted";
  world.Step(15);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4);
  animator->Play("Fade Out", 0, 0);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "an explicit time restarts";
  // The second argument may be 0 or -1 and the state is found either way. The third is a fraction
  // of the clip, so 0.75 starts three quarters through.
  animator->Play("Fade Out", -1, 0.75f);
  EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-6);

  testing_support::LogCapture capture;
  // An unknown name is logged and leaves the current state playing.
  animator->Play("Fade In");
  EXPECT_TRUE(animator->IsInState("Fade Out"));
  EXPECT_TRUE(capture.Contains("no state \"Fade In\""));
}

TEST_F(AnimatorTest, ClipLengthsByClipName) {
  EXPECT_FLOAT_EQ(animator->GetClipLength("Fade Out"), 1);
  EXPECT_FLOAT_EQ(animator->GetClipLength("Pop"), 0.2f);
  EXPECT_FLOAT_EQ(animator->GetClipLength("Nothing"), 0);
  // An animator without a controller answers with length 0 and an empty state name.
  Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
  EXPECT_FLOAT_EQ(bare->GetClipLength("Fade Out"), 0);
  EXPECT_EQ(bare->GetCurrentState(), "");
}

// Track paths start at the animator's own object, so "Panel/Badge" is looked up below Popup. After
// 0.25 s of a one-second clip alpha is 1 - 0.25 = 0.75 and the position is a quarter of (100,
// -50).
TEST_F(AnimatorTest, KeyframesDriveTheTargetsBelowTheAnimator) {
  animator->Play("Fade Out");
  world.Step(15);  // a quarter through
  EXPECT_NEAR(group->alpha(), 0.75f, 1e-4) << "alpha goes to the canvas group";
  EXPECT_NEAR(panelRect->anchoredPosition().x, 25, 1e-3);
  EXPECT_NEAR(panelRect->anchoredPosition().y, -12.5f, 1e-3);
  EXPECT_NEAR(image->fillAmount(), 0.25f, 1e-4);
  // Colour and scale have a single key at time 0, so they hold one value throughout, and
  // components missing from the key keep what the object had.
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 0.8f})) << "three numbers leave alpha alone";
  EXPECT_EQ(panelRect->localScale(), (Vec3{2, 3, 1})) << "two numbers leave z alone";
  EXPECT_TRUE(badge->activeSelf());
  world.Step(15);
  EXPECT_FALSE(badge->activeSelf()) << "active steps at its key";
  // This reaches 1.5 s. "Fade Out" neither loops nor names a next state, so it stays current and
  // keeps its final pose.
  world.Step(60);
  EXPECT_FLOAT_EQ(group->alpha(), 0) << "holds the last key after the end";
  EXPECT_FLOAT_EQ(panelRect->anchoredPosition().x, 100);
}

// A state cut short puts back what it animated and the next state does not,
// as it was before the animator first wrote it.
TEST_F(AnimatorTest, AStateCutShortLeavesWhatTheNextDoesNotAnimateAsItFoundIt) {
  // Set before the first Play, so that the value to be put back is neither the default nor one of
  // the clip's keys.
  panelRect->SetAnchoredPosition({7, 8});
  animator->Play("Fade Out");
  world.Step(15);
  ASSERT_NEAR(group->alpha(), 0.75f, 1e-4);
  // "Spin" animates only Popup's rotation, so everything "Fade Out" wrote has to go back. The
  // checks follow without a Step because Play itself restores the values.
  animator->Play("Spin");
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_EQ(panelRect->anchoredPosition(), (Vec2{7, 8}));
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(panelRect->localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(badge->activeSelf());
  // Fifteen frames are half of the 0.5 s round, hence half of 360 degrees.
  world.Step(15);
  EXPECT_NEAR(popup->transform()->localRotation(), 180, 1e-2) << "what the new state animates it animates";

  // One frame after the midpoint alpha is about 0.483. Replaying the same state must not restore
  // the old alpha of 1 in between, which would flash for a frame; staying below 0.6 proves it.
  animator->Play("Fade Out", 0, 0.5f);
  world.Step(1);
  animator->Play("Fade Out", 0, 0);  // the same state again keeps its own pose
  EXPECT_LT(group->alpha(), 0.6f);
}

// The event at 0.51 lies between frame 30 at 0.5 s and frame 31 at about 0.517 s, so it must fire
// in the step that crosses it and in no other.
TEST_F(AnimatorTest, EventsCallMethodsByNameWhenTheirTimeIsPassed) {
  animator->Play("Fade Out");
  world.Step(30);  // 0.5 s
  EXPECT_TRUE(receiver->calls.empty());
  world.Step();  // 0.5167 s: past 0.51
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnHalf"}));
  world.Step(60);
  EXPECT_EQ(receiver->calls.size(), 1u) << "a clip that does not loop fires once";
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryRound) {
  animator->Play("Spin");
  world.Step(75);  // 1.25 s: rounds begin at 0, 0.5 and 1.0
  // The event sits at time 0, so it also fires when the state starts; counting only the wraps
  // would give two calls.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>(3, "OnTick")));
  // 1.25 s is 0.25 s into the third round, again half a turn.
  EXPECT_NEAR(popup->transform()->localRotation(), 180, 1e-2);
  EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-3) << "a loop's whole part counts rounds";
}

// Frame 31 crosses 0.51, and OnHalf then calls Play while the animator is still in its own update.
// The animator has to cope with its state changing under it and drop the rest of "Fade Out".
TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldOne) {
  receiver->playOnHalf = animator;
  animator->Play("Fade Out");
  world.Step(31);
  EXPECT_TRUE(animator->IsInState("Idle"));
  // Whatever alpha the switch left is the baseline; thirty more frames of the old clip would bring
  // it to 0.
  float alpha = group->alpha();
  world.Step(30);
  EXPECT_FLOAT_EQ(group->alpha(), alpha) << "the old clip no longer poses";
}

// Eleven frames are about 0.183 s, short of the 0.2 s clip, and thirteen are about 0.217 s. The
// event lies exactly on the clip's end, so it has to fire before the state is left.
TEST_F(AnimatorTest, AClipThatEndsHandsOverToItsNextState) {
  animator->Play("Score Win");
  world.Step(11);
  EXPECT_TRUE(animator->IsInState("Score Win"));
  world.Step(2);  // past 0.2 s
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnPopped"})) << "the end event still fires";
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultStateUnlessKept) {
  animator->Play("Spin");
  animator->SetEnabled(false);
  EXPECT_TRUE(animator->IsInState("Idle"));

  animator->SetEnabled(true);
  animator->keepStateOnDisable = true;
  animator->Play("Spin");
  // Three frames are 0.05 s, a tenth of the round. Deactivating the object disables the animator
  // too, and the kept state includes its time.
  world.Step(3);
  popup->SetActive(false);
  popup->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Spin"));
  EXPECT_NEAR(animator->normalizedTime(), 0.1f, 1e-4);
}

TEST_F(AnimatorTest, DisabledAnimatorsStandStillAndUnscaledOnesIgnoreTimeScale) {
  animator->Play("Fade Out");
  // Without this, disabling would fall back to "Idle", and a time of 0 would say nothing about
  // "Fade Out" standing still.
  animator->keepStateOnDisable = true;
  animator->SetEnabled(false);
  world.Step(30);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);

  animator->SetEnabled(true);
  Time::SetTimeScale(0);
  world.Step(30);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "paused game time";
  animator->updateMode = Animator::UpdateMode::UnscaledTime;
  world.Step(30);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4);
  // The time scale is global and would stay at 0 for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, EventsWithoutAReceiverAreLogged) {
  GameObject* other = GameObject::Create("Other");
  Animator* lonely = other->AddComponent<Animator>();
  // One parsed controller can serve several animators, each with its own current state; playing
  // here leaves the fixture's animator in "Idle".
  lonely->SetController(animator->controller());
  testing_support::LogCapture capture;
  lonely->Play("Score Win");
  world.Step(13);
  EXPECT_TRUE(capture.Contains("Other: event \"OnPopped\" of clip \"Pop\" has no receiver"));
}

}  // namespace
