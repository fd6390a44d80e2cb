// The first level's tutorial as it is drawn: the hand presses, lifts and
// fades, and neither it nor its instruction covers the picture, the pump and
// its pile, the stream, the gauge or the buttons, at any window shape. What a
// part draws is measured as the pixels that change when it alone is hidden in
// the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "WindowShape.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LevelOutline.h"
#include "testing/game/PourFixture.h"
#include "testing/game/ScreenRect.h"
#include "testing/render/RenderTestSupport.h"

using render_test::WindowShape;
using testing_support::Describe;
using testing_support::GameHarness;
using testing_support::OnScreen;

namespace {

// Pixels of the screen, lower-left origin, as the canvas places elements.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> on;  // 1 where on
  int count = 0;
  engine::Rect bounds;  // of the pixels that are on; empty when none

  bool At(int x, int y) const { return on[static_cast<std::size_t>(y) * width + x] != 0; }
};

// Where two pictures of the same frame differ by more than `tolerance` in a channel.
Pixels Difference(const render_test::Image& a, const render_test::Image& b, int tolerance = 6) {
  Pixels result;
  result.width = a.width;
  result.height = a.height;
  result.on.assign(static_cast<std::size_t>(a.width) * a.height, 0);
  int left = a.width, right = -1, bottom = a.height, top = -1;
  for (std::size_t i = 0; i < result.on.size(); ++i) {
    const std::uint8_t* p = &a.rgba[i * 4];
    const std::uint8_t* q = &b.rgba[i * 4];
    if (std::abs(p[0] - q[0]) <= tolerance && std::abs(p[1] - q[1]) <= tolerance && std::abs(p[2] - q[2]) <= tolerance)
      continue;
    result.on[i] = 1;
    ++result.count;
    const int x = static_cast<int>(i % a.width), y = static_cast<int>(i / a.width);
    left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
  }
  if (result.count > 0) result.bounds = {float(left), float(bottom), float(right - left + 1), float(top - bottom + 1)};
  return result;
}

void SetDrawn(engine::GameObject& part, bool drawn) {
  for (engine::Graphic* graphic : part.GetComponentsInChildren<engine::Graphic>(/*includeInactive=*/true))
    graphic->SetEnabled(drawn);
}

class TutorialScreen {
 public:
  explicit TutorialScreen(const WindowShape& shape) {
    std::string whyNot;
    renderer = render_test::OpenOffscreen(game.world(), shape.width, shape.height, whyNot);
    if (!renderer) {
      skipReason = whyNot;
      return;
    }
    pour_fixture::AddContent(game);
    game.Start();
    pour_fixture::StartLevel(game, 1, /*tutorialCompleted=*/false);
    game.Frames(40);  // the screen has faded in
  }
  ~TutorialScreen() {
    if (renderer) renderer->graphics.reset();
  }

  PopupIngame& session() const { return *game.session(); }
  engine::Animator& tutorial() const { return *session().animator_tutorial; }
  engine::GameObject& Part(const char* name) const { return *tutorial().gameObject()->Find(name); }

  render_test::Image Draw() {
    renderer->graphics->Render();
    return renderer->Screen();
  }

  // What `part` draws in the current frame, with `alsoHidden` hidden all along.
  Pixels DrawnBy(engine::GameObject& part, const std::vector<engine::GameObject*>& alsoHidden = {}) {
    for (engine::GameObject* other : alsoHidden) SetDrawn(*other, false);
    render_test::Image with = Draw();
    SetDrawn(part, false);
    render_test::Image without = Draw();
    SetDrawn(part, true);
    for (engine::GameObject* other : alsoHidden) SetDrawn(*other, true);
    return Difference(with, without);
  }

  GameHarness game;
  std::optional<render_test::OffscreenRenderer> renderer;
  std::string skipReason;
};

bool SameRect(const engine::Rect& a, const engine::Rect& b, float tolerance = 1.5f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
         std::abs(a.xMax() - b.xMax()) <= tolerance && std::abs(a.yMax() - b.yMax()) <= tolerance;
}

}  // namespace

// Waiting for the press, the hand presses down into the screen, lower and
// smaller, comes back up, and does so again every round of its loop.
TEST(TutorialHand, PressesDownOverAndOverBeforeThePress) {
  TutorialScreen screen({"720x1280", 720, 1280});
  if (!screen.renderer) GTEST_SKIP() << screen.skipReason;
  ASSERT_TRUE(screen.tutorial().IsInState("Tutorial Start"));
  engine::GameObject& hand = screen.Part("Hand");
  const int loop = static_cast<int>(std::lround(screen.tutorial().GetClipLength("Tutorial Start") * 60));
  ASSERT_GT(loop, 0);
  const int step = 10, samples = loop / step;
  auto sampleRound = [&](int firstWait) {
    std::vector<engine::Rect> drawn;
    for (int i = 0; i < samples; ++i) {
      screen.game.Frames(i == 0 ? firstWait : step);
      Pixels pixels = screen.DrawnBy(hand);
      EXPECT_GT(pixels.count, 2000) << "the hand is drawn, sample " << i;
      drawn.push_back(pixels.bounds);
    }
    return drawn;
  };
  const std::vector<engine::Rect> first = sampleRound(step);
  auto byTop = [](const engine::Rect& a, const engine::Rect& b) { return a.yMax() < b.yMax(); };
  const engine::Rect lowest = *std::min_element(first.begin(), first.end(), byTop);
  const engine::Rect highest = *std::max_element(first.begin(), first.end(), byTop);
  EXPECT_GE(highest.yMax() - lowest.yMax(), 20) << "pressed " << Describe(lowest) << ", up " << Describe(highest);
  EXPECT_LT(lowest.width, highest.width * 0.95f) << "pressed into the screen it looks smaller";

  // A round later it is where it was at each moment.
  const std::vector<engine::Rect> second = sampleRound(loop - step * (samples - 1));
  for (int i = 0; i < samples; ++i)
    EXPECT_TRUE(SameRect(first[i], second[i]))
        << "sample " << i << ": " << Describe(first[i]) << " then " << Describe(second[i]);
}

// Held down to the perfect pile, the hand lifts its finger: it rises above
// where it pressed. The release fades it away, and it stays away.
TEST(TutorialHand, LiftsAtThePerfectPileAndFadesAtTheRelease) {
  TutorialScreen screen({"720x1280", 720, 1280});
  if (!screen.renderer) GTEST_SKIP() << screen.skipReason;
  engine::GameObject& hand = screen.Part("Hand");
  screen.game.FingerDown();
  ASSERT_TRUE(screen.game.FramesUntil([&] { return screen.tutorial().IsInState("Tutorial Release"); }, 60 * 12));
  screen.game.Frames(1);
  const Pixels lifting = screen.DrawnBy(hand);
  ASSERT_GT(lifting.count, 2000);
  float risen = lifting.bounds.yMax();
  for (int i = 0; i < 6; ++i) {
    screen.game.Frames(3);
    risen = std::max(risen, screen.DrawnBy(hand).bounds.yMax());
  }
  EXPECT_GE(risen - lifting.bounds.yMax(), 20) << "from " << Describe(lifting.bounds);

  screen.game.FingerUp();
  screen.game.Frames(10);
  EXPECT_GT(screen.DrawnBy(hand).count, 0) << "it fades, it does not vanish";
  screen.game.Seconds(0.5f);
  EXPECT_EQ(screen.DrawnBy(*screen.tutorial().gameObject()).count, 0) << "faded away";
  screen.game.Seconds(2);
  EXPECT_EQ(screen.DrawnBy(*screen.tutorial().gameObject()).count, 0) << "and away for the pour";
}

namespace {

struct Obstacle {
  std::string name;
  engine::Rect pixels;
};

class TutorialPlacement : public ::testing::TestWithParam<WindowShape> {};

}  // namespace

// Through the whole tutorial the hand, its glow and its instruction draw
// nowhere near the picture's box, the gauge, the buttons, the hint picture or
// the faucet, nor on any pixel the stage draws (the pump, its pile, the
// stream); the instruction stays in its own box.
TEST_P(TutorialPlacement, CoversNothingThePlayerWatches) {
  TutorialScreen screen(GetParam());
  if (!screen.renderer) GTEST_SKIP() << screen.skipReason;
  PopupIngame& s = screen.session();
  engine::GameObject& tutorial = *screen.tutorial().gameObject();
  std::vector<Obstacle> obstacles{
      {"picture", OnScreen(*s.levelOutline->gameObject())},   {"gauge", OnScreen(*s.slideBG->gameObject())},
      {"crown", OnScreen(*s.scoreCrown->gameObject())},       {"hint button", OnScreen(*s.hintButton->gameObject())},
      {"back button", OnScreen(*s.backButton->gameObject())}, {"hint picture", OnScreen(*s.hintImage->gameObject())},
      {"faucet", OnScreen(*s.faucetContainer->GetChild(0))},
  };
  for (const auto& star : s.scoreList)
    obstacles.push_back({"star " + star->gameObject()->name(), OnScreen(*star->gameObject())});
  if (s.scoreGift->activeInHierarchy()) obstacles.push_back({"gift", OnScreen(*s.scoreGift)});
  engine::Text& instruction = *screen.Part("Instruction").GetComponent<engine::Text>();
  const engine::Rect instructionBox = OnScreen(*instruction.rectTransform());

  engine::GameObject& stageView = *s.liquidImage->gameObject();
  auto check = [&](const std::string& moment, bool pumping = false) {
    // One picture of the frame, then again with the instruction, the whole
    // tutorial and the stage's view left out in turn.
    const render_test::Image whole = screen.Draw();
    std::optional<Pixels> ink;
    if (instruction.gameObject()->activeInHierarchy()) {
      SetDrawn(*instruction.gameObject(), false);
      ink = Difference(whole, screen.Draw());
      SetDrawn(*instruction.gameObject(), true);
    }
    SetDrawn(tutorial, false);
    const render_test::Image withoutTutorial = screen.Draw();
    SetDrawn(stageView, false);
    const Pixels stage = Difference(withoutTutorial, screen.Draw());
    SetDrawn(stageView, true);
    SetDrawn(tutorial, true);
    const Pixels drawn = Difference(whole, withoutTutorial);

    ASSERT_GT(drawn.count, 0) << moment << ": the tutorial is drawn";
    if (pumping) {
      EXPECT_GT(stage.count, 50) << moment << ": the stage shows the pile";
    }
    int onStage = 0;
    for (std::size_t i = 0; i < drawn.on.size(); ++i) onStage += drawn.on[i] & stage.on[i];
    EXPECT_EQ(onStage, 0) << moment << ": the tutorial covers pixels of the stage " << Describe(stage.bounds);
    for (const Obstacle& obstacle : obstacles) {
      int covered = 0;
      for (int y = std::max(0, int(obstacle.pixels.y)); y < std::min(drawn.height, int(obstacle.pixels.yMax())); ++y)
        for (int x = std::max(0, int(obstacle.pixels.x)); x < std::min(drawn.width, int(obstacle.pixels.xMax())); ++x)
          covered += drawn.At(x, y);
      EXPECT_EQ(covered, 0) << moment << ": the tutorial " << Describe(drawn.bounds) << " covers the " << obstacle.name
                            << " " << Describe(obstacle.pixels);
    }
    if (ink) {
      EXPECT_GT(ink->count, 0) << moment;
      EXPECT_TRUE(ink->bounds.x >= instructionBox.x - 1 && ink->bounds.xMax() <= instructionBox.xMax() + 1 &&
                  ink->bounds.y >= instructionBox.y - 1 && ink->bounds.yMax() <= instructionBox.yMax() + 1)
          << moment << ": the instruction " << Describe(ink->bounds) << " leaves its box " << Describe(instructionBox);
    }
  };
  // Moments spread over the loops of the hand.
  for (int i = 0; i < 5; ++i) {
    screen.game.Frames(17);
    check("before the press, frame " + std::to_string(i * 17));
  }
  screen.game.FingerDown();
  screen.game.Seconds(1);
  check("holding 1 s", /*pumping=*/true);
  screen.game.Seconds(2);
  check("holding 3 s", /*pumping=*/true);
  ASSERT_TRUE(screen.game.FramesUntil([&] { return screen.tutorial().IsInState("Tutorial Release"); }, 60 * 12));
  for (int i = 0; i < 4; ++i) {
    screen.game.Frames(16);
    check("at the perfect pile, frame " + std::to_string(i * 16), /*pumping=*/true);
  }
  screen.game.FingerUp();
  for (int i = 0; i < 3; ++i) {
    check("released, frame " + std::to_string(i * 8));
    screen.game.Frames(8);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialPlacement,
                         ::testing::Values(WindowShape{"720x1280", 720, 1280}, WindowShape{"500x1100", 500, 1100},
                                           WindowShape{"1280x720", 1280, 720}),
                         render_test::ShapeName);
