// The UI's per-frame work at its busiest screen, the level grid: a scrolled,
// masked grid of level items under a canvas, a finger moving over it, a tap,
// a frame with every item animating, and building the screen from its
// template.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

using namespace engine;

namespace {

// Each item is seven objects, six of them graphics, so the grid holds 700 objects and 600
// graphics.
constexpr int LEVELS = 100;

// SetController enters the first state listed, so the highlight loop has to stay ahead of Touch
// Down for the items to animate from the start. At 0.25 s Background is halfway to the second key:
// (1, 0.9, 0.6, 1).
constexpr const char* ITEM_CONTROLLER = R"({
  "clips": [ { "name": "Touch Down", "length": 0.1,
               "tracks": [ { "property": "scale", "keys": [[0, 1, 1], [0.1, 0.9, 0.9]] } ] },
             { "name": "Item Highlight Loop", "length": 1, "loop": true,
               "tracks": [ { "path": "Background", "property": "color",
                             "keys": [[0, 1, 1, 1, 1], [0.5, 1, 0.8, 0.2, 1], [1, 1, 1, 1, 1]] } ] } ],
  "states": [ { "name": "Item Highlight Loop" }, { "name": "Touch Down" } ] })";

// The grid screen as a template: a masked scroll view whose content holds
// LEVELS items, each a button with a background, a picture, three stars and
// a caption.
std::string GridTemplate() {
  std::string item = R"({ "name": "Item", "rect": {}, "components": [ { "type": "Button" } ], "children": [
      { "name": "Background", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "components": [ { "type": "Image" } ] },
      { "name": "Picture", "rect": { "sizeDelta": [120, 120] }, "components": [ { "type": "Image", "raycastTarget": false } ] },
      { "name": "Star1", "rect": { "anchoredPosition": [-40, -60], "sizeDelta": [30, 30] }, "components": [ { "type": "Image" } ] },
      { "name": "Star2", "rect": { "anchoredPosition": [0, -60], "sizeDelta": [30, 30] }, "components": [ { "type": "Image" } ] },
      { "name": "Star3", "rect": { "anchoredPosition": [40, -60], "sizeDelta": [30, 30] }, "components": [ { "type": "Image" } ] },
      { "name": "Caption", "rect": { "anchoredPosition": [0, 70], "sizeDelta": [160, 30] },
        "components": [ { "type": "Text", "text": "12", "alignment": "middleCenter" } ] } ] })";
  std::string items;
  for (int i = 0; i < LEVELS; ++i) items += (i ? "," : "") + item;
  // The text stops inside Content's children array, and the tail after the items closes that
  // array, Content, Scroll and the root, so a change of nesting needs both ends changed. Content
  // has its pivot on the top edge, so added height extends it downwards.
  return R"({ "name": "Popup Levels", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
    "children": [ { "name": "Scroll", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -200] },
      "components": [ { "type": "Image" }, { "type": "RectMask2D" },
                      { "type": "ScrollRect", "content": "Content" } ],
      "children": [ { "name": "Content",
        "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] },
        "components": [ { "type": "GridLayoutGroup", "cellSize": [170, 200], "spacing": [6, 6],
                          "padding": [10, 10, 10, 10], "fitContentHeight": true } ],
        "children": [ )" +
         items + "] } ] } ] }";
}

// Members are built in this order and destroyed in reverse, so world exists before the canvas is
// created and outlives the other members. The template is only parsed here; the constructor
// instantiates it after registering the component types.
struct GridScreen {
  World world;
  std::shared_ptr<const Template> grid = Template::Parse(GridTemplate(), "bench: Popup Levels");
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* screen = nullptr;
  EventSystem& events = EventSystem::Install(world);

  GridScreen() {
    RegisterUiComponents();
    RegisterAnimComponents();
    canvas->AddComponent<Canvas>();
    screen = grid->Instantiate(canvas);
    // One parsed controller serves all the items, while each Animator keeps its own state and
    // time.
    auto controller = AnimatorController::Parse(ITEM_CONTROLLER, "bench: item");
    for (GameObject* item : screen->Find("Scroll/Content")->children()) {
      item->AddComponent<Animator>()->SetController(controller);
    }
    world.Step();  // lays the grid out
  }
};

// A finger sliding over the grid: every frame looks up what is under it.
void BM_MovingFinger(benchmark::State& state) {
  GridScreen ui;
  // The press happens once, ahead of the timed loop, and the finger is never lifted, so only moves
  // are measured.
  PointerSample finger{0, {360, 700}, TouchPhase::Began};
  ui.events.Process(std::span<const PointerSample>(&finger, 1));
  finger.phase = TouchPhase::Moved;
  float step = 1;
  for (auto _ : state) {
    // Swings between 700 and 701, so each pass sees a changed position without the finger drifting
    // away.
    finger.position.y += step;
    step = -step;
    ui.events.Process(std::span<const PointerSample>(&finger, 1));
  }
}
BENCHMARK(BM_MovingFinger)->Unit(benchmark::kMicrosecond);

// Press and release are samples of the same finger at one spot, handed over in a single Process
// call. The world isn't stepped in the loop, so no animation frame is part of the time.
void BM_TapReleaseAndClick(benchmark::State& state) {
  GridScreen ui;
  PointerSample tap[] = {{0, {200, 900}, TouchPhase::Began}, {0, {200, 900}, TouchPhase::Ended}};
  for (auto _ : state) ui.events.Process(tap);
}
BENCHMARK(BM_TapReleaseAndClick)->Unit(benchmark::kMicrosecond);

// The items sit in a looping state with no next state, so the animation doesn't run out however
// many iterations are made.
void BM_FrameWithAnimatedItems(benchmark::State& state) {
  GridScreen ui;
  for (auto _ : state) ui.world.Step();
}
BENCHMARK(BM_FrameWithAnimatedItems)->Unit(benchmark::kMicrosecond);

// Times building and teardown together; destroying the copy at once keeps the object count level
// between iterations. Parsing isn't included, and the copy has no Animators, because the
// constructor adds those only to its own screen.
void BM_InstantiateGridTemplate(benchmark::State& state) {
  GridScreen ui;
  for (auto _ : state) {
    GameObject* copy = ui.grid->Instantiate(ui.canvas);
    benchmark::DoNotOptimize(copy);
    GameObject::DestroyImmediate(copy);
  }
}
BENCHMARK(BM_InstantiateGridTemplate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
