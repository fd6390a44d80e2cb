/*
 * Feeds touches to the event system and compares the exact order of the callbacks that follow.
 * Samples take one of three ways in: straight into Process through Send and the fixture's Tap,
 * through a pointer source polled when the world steps, or through Input, the default source. The
 * buttons write "name down", "name up" and "name click" to one shared log, so an unwanted event
 * fails a test just as a lacking one does. Tests with several taps clear that log in between. The
 * list tests read the content's anchored position instead, which grows as the list scrolls towards
 * its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "testing/TestSupport.h"

using namespace engine;
using ui_test::MakeElement;
using ui_test::MakeImage;
using ui_test::UiWorld;

namespace {

struct PointerEventsTest : ::testing::Test {
  UiWorld ui;
  EventSystem& events = EventSystem::Install(ui.world);
  std::vector<std::string> log;

  // Without a parent the button goes straight onto the canvas. The rectangle counts from the
  // parent's lower-left corner, so a button inside a list is placed in content coordinates.
  Button* MakeButton(const char* name, Rect rect, GameObject* parent = nullptr) {
    GameObject* object = MakeImage(name, parent ? parent : ui.canvas, rect);
    auto* button = object->AddComponent<Button>();
    // The listeners run long after this call, so each keeps its own string and not the caller's
    // pointer.
    std::string n = name;
    button->onPointerDown.AddListener([this, n] { log.push_back(n + " down"); });
    button->onPointerUp.AddListener([this, n] { log.push_back(n + " up"); });
    button->onClick.AddListener([this, n] { log.push_back(n + " click"); });
    return button;
  }

  // A list's content: as wide as the view, hanging from its top edge.
  RectTransform* MakeListContent(GameObject* view, float height) {
    // The empty rectangle is a placeholder, since the anchors, pivot and size below replace it.
    // Both vertical anchors and the pivot sit at the top, so position 0 shows the start of the
    // list and a positive y moves the content up.
    auto* rect = ui_test::RectOf(MakeElement("Content", view, {}));
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, height});
    return rect;
  }

  // Drags the list up by 20 pixels a frame for four frames through the frame
  // hook, then lets go.
  ScrollRect* Fling(GameObject* view, RectTransform* content) {
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    std::vector<PointerSample> frame;
    // The exchange hands a sample over once and leaves the vector empty, so a later step without a
    // new sample sees no touch.
    events.SetPointerSource([&] { return std::exchange(frame, {}); });
    float y = 100;
    frame = {{0, {150, y}, TouchPhase::Began}};
    ui.world.Step();
    for (int i = 0; i < 4; ++i) {
      y += 20;
      frame = {{0, {150, y}, TouchPhase::Moved}};
      ui.world.Step();
    }
    // The finger lifts at y = 180, where the last move left it, so the release itself adds no
    // travel.
    frame = {{0, {150, y}, TouchPhase::Ended}};
    ui.world.Step();
    // The source refers to the local vector above, so it has to be gone before this function
    // returns; the tests go on stepping the world afterwards.
    events.SetPointerSource(nullptr);
    return scroll;
  }

  // Processes one sample at once, without a world step. The span points at a local, which is
  // enough for the length of the call.
  void Send(int id, Vec2 position, TouchPhase phase) {
    PointerSample sample{id, position, phase};
    events.Process(std::span<const PointerSample>(&sample, 1));
  }
  void Tap(Vec2 down, Vec2 up) {
    Send(0, down, TouchPhase::Began);
    // A second sample is sent even for a finger that stays put, so each tap has three phases:
    // began, moved or stationary, ended.
    Send(0, up, up == down ? TouchPhase::Stationary : TouchPhase::Moved);
    Send(0, up, TouchPhase::Ended);
  }
};

using Log = std::vector<std::string>;

TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheSameElement) {
  MakeButton("A", {0, 0, 100, 100});
  MakeButton("B", {200, 0, 100, 100});
  // A move of two pixels each way stays on A and still counts as a click.
  Tap({50, 50}, {52, 48});
  EXPECT_EQ(log, (Log{"A down", "A up", "A click"}));

  log.clear();
  Tap({50, 50}, {250, 50});  // released over B: A is released, nobody clicks
  EXPECT_EQ(log, (Log{"A down", "A up"}));

  log.clear();
  Tap({150, 50}, {50, 50});  // pressed on nothing: A sees neither the release nor a click
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerEventsTest, PressesBubbleToTheNearestHandler) {
  Button* row = MakeButton("Row", {0, 0, 300, 100});
  MakeImage("Icon", row->gameObject(), {10, 10, 50, 50});  // a picture on the button
  // The point lies on the icon, which covers 10 to 60 on both axes. The icon has no handler of its
  // own, so the press climbs to the row.
  Tap({20, 20}, {20, 20});
  EXPECT_EQ(log, (Log{"Row down", "Row up", "Row click"}));
}

TEST_F(PointerEventsTest, NotInteractableButtonsStaySilentButAPressTakenIsReleased) {
  Button* a = MakeButton("A", {0, 0, 100, 100});
  a->SetInteractable(false);
  Tap({50, 50}, {50, 50});
  EXPECT_TRUE(log.empty());

  a->SetInteractable(true);
  // The button itself is interactable again by now, so the silence that follows comes from the
  // group alone.
  a->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
  Tap({50, 50}, {50, 50});
  EXPECT_TRUE(log.empty()) << "a canvas group switched it off";

  a->GetComponent<CanvasGroup>()->SetInteractable(true);
  // The button that took the press gets its release although it was switched off meanwhile, but no
  // click.
  Send(0, {50, 50}, TouchPhase::Began);
  a->SetInteractable(false);  // switched off while held
  Send(0, {50, 50}, TouchPhase::Ended);
  EXPECT_EQ(log, (Log{"A down", "A up"}));
}

TEST_F(PointerEventsTest, PointersAreIndependentAndCancelNeverClicks) {
  MakeButton("A", {0, 0, 100, 100});
  MakeButton("B", {200, 0, 100, 100});
  // Pointer 1 holds A while pointer 2 completes a whole click on B. The cancel then releases A
  // without clicking it.
  Send(1, {50, 50}, TouchPhase::Began);
  Send(2, {250, 50}, TouchPhase::Began);
  Send(2, {250, 50}, TouchPhase::Ended);
  Send(1, {50, 50}, TouchPhase::Canceled);
  EXPECT_EQ(log, (Log{"A down", "B down", "B up", "B click", "A up"}));
}

TEST_F(PointerEventsTest, FullScreenTouchAreaGetsDownAndUpFromTheFrameHook) {
  GameObject* area = MakeImage("TouchArea", ui.canvas, {0, 0, 720, 1280});
  auto* pointer = area->AddComponent<PointerEvents>();
  std::vector<Vec2> downs, ups;
  pointer->onPointerDown.AddListener([&](const PointerEventData& d) { downs.push_back(d.position); });
  pointer->onPointerUp.AddListener([&](const PointerEventData& d) { ups.push_back(d.position); });
  std::vector<PointerSample> frame;
  // Unlike the source in Fling, this one returns a copy and keeps the vector, so the same sample
  // is delivered again on each step until the test replaces it.
  events.SetPointerSource([&] { return frame; });

  frame = {{7, {360, 640}, TouchPhase::Began}};
  ui.world.Step();
  frame = {{7, {360, 640}, TouchPhase::Stationary}};
  // Thirty frames of a resting finger must add neither a second down nor an up.
  ui.world.Step(30);
  EXPECT_EQ(downs, (std::vector<Vec2>{{360, 640}}));
  EXPECT_TRUE(ups.empty());
  // The finger ends 40 pixels lower than it began, which shows that the up event carries the place
  // of release and not that of the press.
  frame = {{7, {360, 600}, TouchPhase::Ended}};
  ui.world.Step();
  EXPECT_EQ(ups, (std::vector<Vec2>{{360, 600}}));
}

TEST_F(PointerEventsTest, ReadsTheFramesTouchesFromInputByDefault) {
  MakeButton("A", {0, 0, 100, 100});
  // Input is static and shared between tests, so it is reset before use and again at the end.
  Input::Reset();
  std::function<void()> device;  // what the device sends during the next frame's input step
  ui.world.AddHook(FrameStage::BeginFrame, [&] {
    Input::NewFrame();
    // The exchange empties the function before running it, so an injected touch happens in one
    // frame and is not repeated by later steps.
    if (device) std::exchange(device, nullptr)();
  });
  EventSystem& fresh = EventSystem::Install(ui.world);  // after input, as the platform orders it
  EXPECT_EQ(EventSystem::Current(), &fresh);
  device = [] { Input::InjectTouchDown({50, 50}, 0); };
  ui.world.Step();
  // One entry, although Install has now run twice on this world: the press is not handled double.
  EXPECT_EQ(log, (Log{"A down"}));
  ui.world.Step(5);
  device = [] { Input::InjectTouchUp(0); };
  ui.world.Step();
  EXPECT_EQ(log, (Log{"A down", "A up", "A click"}));
  Input::Reset();
}

TEST_F(PointerEventsTest, DraggingAListTakesThePressFromItsButtons) {
  GameObject* view = MakeImage("View", ui.canvas, {0, 0, 300, 300});
  RectTransform* contentRect = MakeListContent(view, 900);
  GameObject* content = contentRect->gameObject();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = contentRect;
  // Without inertia the release adds no glide, so the offset below is exactly the finger's travel.
  scroll->inertia = false;
  // The content is 900 tall and hangs from the view's top at 300, so its bottom is at -600 and
  // this row covers 200 to 300 on screen. The taps at y = 250 land on it.
  MakeButton("Item", {0, 800, 300, 100}, content);  // the top row
  std::vector<Vec2> positions;
  scroll->onValueChanged.AddListener([&](Vec2 p) { positions.push_back(p); });

  Tap({150, 250}, {150, 255});  // moves less than the drag threshold
  EXPECT_EQ(log, (Log{"Item down", "Item up", "Item click"}));

  log.clear();
  Send(0, {150, 250}, TouchPhase::Began);
  Send(0, {150, 280}, TouchPhase::Moved);  // a drag begins: the item lets go
  Send(0, {150, 350}, TouchPhase::Moved);
  Send(0, {150, 350}, TouchPhase::Ended);
  EXPECT_EQ(log, (Log{"Item down", "Item up"}));
  // The content followed the finger up from where the drag began: 70 pixels.
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 70);
  // The scroll range is 900 - 300 = 600 pixels, and the normalized position counts down from 1 at
  // the top.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 70.0f / 600, 1e-5);
  ui.world.Step();
  EXPECT_EQ(positions.size(), 1u) << "one change report for the frame it moved in";
}

TEST_F(PointerEventsTest, AFlungListGlidesOnSlowsDownAndComesToRest) {
  GameObject* view = MakeImage("View", ui.canvas, {0, 0, 300, 300});
  // The range is 3000 - 300 = 2700 pixels, far more than the fling covers. The last check uses
  // this to prove that the list came to rest by slowing down and not by reaching its end.
  RectTransform* content = MakeListContent(view, 3000);
  ScrollRect* scroll = Fling(view, content);
  const float released = content->anchoredPosition().y;
  ui.world.Step(5);
  const float glided = content->anchoredPosition().y - released;
  EXPECT_GT(glided, 0) << "keeps moving after the release";
  ui.world.Step(5);
  // Compares the distance of the second five frames with that of the first five.
  EXPECT_LT(content->anchoredPosition().y - released - glided, glided) << "and slows down";
  ui.world.Step(600);
  const float rest = content->anchoredPosition().y;
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  ui.world.Step(10);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, rest);
  EXPECT_LT(rest, 2700);
}

TEST_F(PointerEventsTest, AFlungListStopsAtItsEnd) {
  GameObject* view = MakeImage("View", ui.canvas, {0, 0, 300, 300});
  // The range is 450 - 300 = 150 pixels. The finger travels 80 in all, so the remaining way to the
  // end has to come from the glide.
  RectTransform* content = MakeListContent(view, 450);
  ScrollRect* scroll = Fling(view, content);
  EXPECT_LT(content->anchoredPosition().y, 150) << "released before the end";
  ui.world.Step(120);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

TEST_F(PointerEventsTest, ScrollPositionIsClampedToTheContent) {
  GameObject* view = MakeImage("View", ui.canvas, {0, 0, 300, 300});
  RectTransform* contentRect = MakeListContent(view, 0);
  GameObject* content = contentRect->gameObject();
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  // The content starts with height 0 and takes its height from the grid: 12 cells in a width of
  // 300 make 4 rows of 100, or 400. The cells' own 1×1 size does not matter.
  grid->fitContentHeight = true;
  for (int i = 0; i < 12; ++i) MakeElement("Cell", content, {0, 0, 1, 1});  // 4 rows of 3
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = contentRect;

  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 100);  // 400 tall in a 300 view
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 50);
  // A position written directly is not limited at once; the next step brings it back from 250 to
  // the end of the range at 100.
  contentRect->SetAnchoredPosition({0, 250});  // pushed past the bottom
  ui.world.Step();
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 100);
}

TEST_F(PointerEventsTest, TapByPathClicksWhatAFingerCould) {
  Button* hint = MakeButton("Hint", {600, 600, 50, 50});
  GameObject* stage = MakeElement("Stage", ui.canvas, {0, 0, 100, 100});
  MakeImage("Label", stage, {0, 0, 10, 10});
  // The capture has to exist before the taps whose log output it is asked about at the end.
  testing_support::LogCapture capture;

  EXPECT_TRUE(events.Tap("Canvas/Hint"));
  EXPECT_EQ(log, (Log{"Hint down", "Hint up", "Hint click"}));

  // From here on each tap must return false and leave the log empty: a button switched off, an
  // inactive one, a path that leads nowhere, and an image with no click handler on it or above it.
  log.clear();
  hint->SetInteractable(false);
  EXPECT_FALSE(events.Tap("Canvas/Hint"));
  hint->SetInteractable(true);
  hint->gameObject()->SetActive(false);
  EXPECT_FALSE(events.Tap("Canvas/Hint"));
  EXPECT_FALSE(events.Tap("Canvas/Missing"));
  EXPECT_FALSE(events.Tap("Canvas/Stage/Label")) << "nothing there takes a click";
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(capture.Contains("Canvas/Missing"));
}

TEST_F(PointerEventsTest, CopiedButtonsDoNotCallTheOriginalsListeners) {
  Button* original = MakeButton("A", {0, 0, 100, 100});
  GameObject* copy = GameObject::Instantiate(*original->gameObject(), ui.canvas);
  copy->SetName("Copy");
  // The tap below still returns true, because the copy is a working button; the empty log shows
  // that the down and up listeners were not copied either.
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0u);
  EXPECT_TRUE(events.Tap("Canvas/Copy"));
  EXPECT_TRUE(log.empty());
}

}  // namespace
