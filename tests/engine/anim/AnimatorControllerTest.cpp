/*
 * Checks how animation tracks yield values at a given time and how animator controllers are built
 * from JSON text. Small hand-made tracks are evaluated directly, while the controller tests parse
 * text in memory or load it by resource path through the static cache and the resource roots. Both
 * of those outlive a test, so the loading test sets them up first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Resources.h"
#include "testing/TestSupport.h"

using namespace engine;

namespace {

// Builds a track with one value per key. Each pair is a time and a value; the value goes into the
// first of the four slots, which is the one the tests read back with Evaluate(...)[0].
AnimationTrack Track(AnimatedProperty property, std::initializer_list<std::pair<float, float>> keys) {
  AnimationTrack track;
  track.property = property;
  track.valueCount = 1;
  for (auto [time, value] : keys) track.keys.push_back({time, {value, 0, 0, 0}, {}, nullptr});
  return track;
}

TEST(AnimationTrack, InterpolatesLinearlyAndHoldsOutsideItsKeys) {
  // The first key sits at 0.5, so time 0 tests the hold before it and 9 the hold after the last.
  // Time 2 lies halfway between 10 and 30, giving 20.
  AnimationTrack track = Track(AnimatedProperty::FillAmount, {{0.5f, 0}, {1.5f, 10}, {2.5f, 30}});
  struct Case {
    float time, value;
  } cases[] = {{0, 0}, {0.5f, 0}, {1, 5}, {1.5f, 10}, {2, 20}, {2.5f, 30}, {9, 30}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(track.Evaluate(c.time)[0], c.value) << "at " << c.time;
}

TEST(AnimationTrack, ActiveAndSpriteStepFromKeyToKey) {
  // A step keeps the earlier key's value until the next key is reached. At 0.49 the result must
  // still be 1, where a linear blend would give 0.02.
  AnimationTrack track = Track(AnimatedProperty::Active, {{0, 1}, {0.5f, 0}, {1, 1}});
  struct Case {
    float time, value;
  } cases[] = {{0, 1}, {0.49f, 1}, {0.5f, 0}, {0.99f, 0}, {1, 1}, {5, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(track.Evaluate(c.time)[0], c.value) << "at " << c.time;
}

// Idle has no clip to match, Fade Out finds its clip by its own name, and Show names a clip
// explicitly. Pop gives no length: its last key is at 0.25 and its event at 0.3, so the event
// decides.
constexpr const char* POPUP_CONTROLLER = R"({
  "clips": [
    { "name": "Fade Out", "length": 0.4,
      "tracks": [ { "path": "Panel", "property": "alpha", "keys": [[0, 1], [0.4, 0]] } ] },
    { "name": "Pop", "tracks": [ { "property": "scale", "keys": [[0, 0, 0], [0.25, 1, 1]] } ],
      "events": [ { "time": 0.3, "method": "OnPopped" } ] },
    { "name": "Fade Out", "length": 0.75 }
  ],
  "states": [
    { "name": "Idle" },
    { "name": "Fade Out" },
    { "name": "Show", "clip": "Pop", "speed": 2, "next": "Idle" }
  ]
})";

TEST(AnimatorController, StatesClipsAndLengthsByName) {
  auto controller = AnimatorController::Parse(POPUP_CONTROLLER, "Popup.controller");
  ASSERT_NE(controller, nullptr);
  // The size is asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(controller->states.size(), 3u);
  EXPECT_EQ(controller->states[0].clip, nullptr) << "no clip is named Idle";
  EXPECT_EQ(controller->StateIndex("Show"), 2);
  EXPECT_EQ(controller->StateIndex("Hide"), -1);
  EXPECT_EQ(controller->states[2].clip->name, "Pop");
  // The name in "next" is resolved to an index while parsing; Idle is the first state, hence 0.
  EXPECT_EQ(controller->states[2].next, 0);
  EXPECT_FLOAT_EQ(controller->states[2].speed, 2);
  // Two clips share a name: the last one counts, for the state and the length.
  EXPECT_FLOAT_EQ(controller->GetClipLength("Fade Out"), 0.75f);
  EXPECT_FLOAT_EQ(controller->states[1].clip->length, 0.75f);
  // Without a length a clip lasts to its last key or event.
  EXPECT_FLOAT_EQ(controller->GetClipLength("Pop"), 0.3f);
  EXPECT_FLOAT_EQ(controller->GetClipLength("Show"), 0) << "a state name is not a clip name";
  // The first number of a key is its time, so [0.25, 1, 1] carries two values.
  EXPECT_EQ(controller->clips[1]->tracks[0].valueCount, 2);
}

// Each text breaks one rule, and the logged fragment must lead to the spot: list index, quoted
// name where there is one, then the key.
TEST(AnimatorController, BadContentIsLoggedWithItsPlaceAndRejected) {
  struct Case {
    const char* text;
    const char* logged;
  } cases[] = {
      {R"({"states": [ )", "not valid JSON"},
      {R"({"states": []})", "states: needs a non-empty list"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1] \"A\": a second state of that name"},
      {R"({"states": [{"name": "Idle", "clip": "Nope"}]})", "states[0] \"Idle\".clip: no clip named \"Nope\""},
      {R"({"states": [{"name": "Idle", "next": "Gone"}]})", "states[0].next: no state named \"Gone\""},
      {R"({"clips": [{"name": "A", "tracks": [{"property": "wobble", "keys": [[0, 1]]}]}], "states": [{"name": "A"}]})",
       "clips[0] \"A\".tracks[0].property: unknown property \"wobble\""},
      {R"({"clips": [{"name": "A", "tracks": [{"property": "position", "keys": [[0, "x"]]}]}], "states": [{"name": "A"}]})",
       "clips[0] \"A\".tracks[0].keys[0][1]: expected a number"},
      {R"({"clips": [{"name": "A", "tracks": [{"property": "color", "keys": [[0, 1, 1, 1], [1, 1]]}]}], "states": [{"name": "A"}]})",
       "keys[1]: every key of a track needs the same number of values"},
      {R"({"clips": [{"name": "A", "tracks": [{"property": "rotation", "keys": [[0, 1, 2]]}]}], "states": [{"name": "A"}]})",
       "too many values for \"rotation\""},
      {R"({"clips": [{"name": "A", "length": -1}], "states": [{"name": "A"}]})",
       "clips[0] \"A\".length: must not be negative"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's message from satisfying this one.
    testing_support::LogCapture capture;
    EXPECT_EQ(AnimatorController::Parse(c.text, "Broken.controller"), nullptr) << c.text;
    EXPECT_TRUE(capture.Contains("Broken.controller")) << c.text;
    EXPECT_TRUE(capture.Contains(c.logged))
        << c.text << "\nexpected: " << c.logged << "\nlogged: " << (capture.lines().empty() ? "" : capture.lines()[0]);
  }
}

TEST(AnimatorController, LoadsByResourcePathOnce) {
  testing_support::TempDir assets;
  testing_support::WriteFile(assets / "Animations/Popup.controller.json", POPUP_CONTROLLER);
  Resources::SetRoots({assets.path()});
  // Emptied first, so that a controller cached earlier under the same path cannot be returned
  // instead of the file just written.
  AnimatorController::ClearCache();
  auto first = AnimatorController::Load("Animations/Popup.controller");
  ASSERT_NE(first, nullptr);
  // Comparing the pointers shows that the second call returns the same object and does not parse
  // again.
  EXPECT_EQ(AnimatorController::Load("Animations/Popup.controller"), first);
  testing_support::LogCapture capture;
  EXPECT_EQ(AnimatorController::Load("Animations/Missing"), nullptr);
  EXPECT_TRUE(capture.Contains("Animations/Missing: not found"));
  AnimatorController::ClearCache();
  Resources::SetRoots({"assets"});
}

}  // namespace
