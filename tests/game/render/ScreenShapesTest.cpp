// The pour screen on windows of other shapes than the 720×1280 it is laid
// out for: portrait phones from 9:16 to 9:21 and taller, and landscape.
// Nothing may leave the screen or run into its neighbour, the play area is
// the largest 9:16 picture the window holds, and a finger on the hint button
// reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowShape.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LevelOutline.h"
#include "testing/game/PourFixture.h"
#include "testing/game/ScreenRect.h"

using render_test::WindowShape;
using testing_support::Describe;
using testing_support::GameHarness;
using testing_support::OnScreen;

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float TOUCHING = 0.5f;  // edges that meet are not an overlap
  return a.x + TOUCHING < b.xMax() && b.x + TOUCHING < a.xMax() && a.y + TOUCHING < b.yMax() &&
         b.y + TOUCHING < a.yMax();
}

struct Element {
  std::string name;
  engine::Rect pixels;
};

class ScreenShapes : public ::testing::TestWithParam<WindowShape> {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    game.Start();
    UserData::Instance().totalHint = 1;
    pour_fixture::StartLevel(game, 1);
    game.Frames(40);  // the screen has faded in
  }

  std::vector<Element> Elements() const {
    PopupIngame& s = *game.session();
    engine::GameObject* faucet = s.faucetContainer->GetChild(0);
    std::vector<Element> found{
        {"back button", OnScreen(*s.backButton->gameObject())},
        {"level title", OnScreen(*faucet->GetComponentInChildren<engine::Text>()->gameObject())},
        {"faucet", OnScreen(*faucet)},
        {"outline", OnScreen(*s.levelOutline->gameObject())},
        {"gauge", OnScreen(*s.slideBG->gameObject())},
        {"crown", OnScreen(*s.scoreCrown->gameObject())},
        {"hint button", OnScreen(*s.hintButton->gameObject())},
    };
    if (engine::GameObject* jar = s.gameObject()->Find("Stage/Jar")) {
      found.push_back({"pump jar", OnScreen(*jar)});
    }
    for (const auto& star : s.scoreList)
      found.push_back({"star " + star->gameObject()->name(), OnScreen(*star->gameObject())});
    return found;
  }

  GameHarness game;
};

TEST_P(ScreenShapes, NothingIsCutAndNothingOverlaps) {
  const engine::Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  std::vector<Element> elements = Elements();
  for (const Element& e : elements) {
    EXPECT_TRUE(e.pixels.x >= -0.5f && e.pixels.y >= -0.5f && e.pixels.xMax() <= screen.xMax() + 0.5f &&
                e.pixels.yMax() <= screen.yMax() + 0.5f)
        << e.name << " at " << Describe(e.pixels) << " leaves the screen";
  }
  auto at = [&](const std::string& name) {
    auto found = std::find_if(elements.begin(), elements.end(), [&](const Element& e) { return e.name == name; });
    if (found == elements.end()) {
      ADD_FAILURE() << "no element named \"" << name << "\" on the pour screen";
      return engine::Rect{};
    }
    return found->pixels;
  };
  const std::pair<const char*, const char*> neighbours[] = {
      {"back button", "level title"}, {"back button", "faucet"},   {"back button", "crown"},
      {"gauge", "outline"},           {"crown", "outline"},        {"hint button", "outline"},
      {"hint button", "gauge"},       {"level title", "outline"},  {"pump jar", "faucet"},
      {"pump jar", "outline"},        {"pump jar", "level title"},
  };
  for (const auto& [a, b] : neighbours) {
    EXPECT_FALSE(Overlap(at(a), at(b))) << a << " " << Describe(at(a)) << " runs into " << b << " " << Describe(at(b));
  }
}

// The liquid cameras' picture is the play area (container, stream, cup): the
// largest 9:16 rect the window holds, centred, so a landscape window shows
// it between bars.
TEST_P(ScreenShapes, ThePlayAreaIsTheLargestPortraitPictureTheWindowHolds) {
  const float width = static_cast<float>(GetParam().width), height = static_cast<float>(GetParam().height);
  const float areaWidth = std::min(width, height * 9 / 16), areaHeight = areaWidth * 16 / 9;
  engine::Rect area = OnScreen(*game.session()->liquidImage->gameObject());
  EXPECT_NEAR(area.width, areaWidth, 1) << Describe(area);
  EXPECT_NEAR(area.height, areaHeight, 1) << Describe(area);
  EXPECT_NEAR(area.center().x, width / 2, 1) << Describe(area);
  EXPECT_NEAR(area.center().y, height / 2, 1) << Describe(area);
}

TEST_P(ScreenShapes, AFingerOnTheHintButtonShowsTheHint) {
  PopupIngame& s = *game.session();
  ASSERT_FALSE(s.IsHintShown());
  engine::Vec2 finger = OnScreen(*s.hintButton->gameObject()).center();
  game.FingerDownAt(finger);
  game.FingerUp();
  EXPECT_TRUE(s.IsHintShown()) << "a touch at " << finger.x << ", " << finger.y;
  EXPECT_EQ(UserData::Instance().totalHint, 0);
  EXPECT_EQ(s.isDown, PopupIngame::POINTER_WAIT) << "the touch went to the hint button, not the pump";
}

// Beside the stage, on the pillar bars of a landscape window too, a finger
// pumps as it does anywhere on a phone.
TEST_P(ScreenShapes, AFingerAtTheWindowsEdgePumps) {
  game.FingerDownAt({2, GetParam().height / 2.0f});
  EXPECT_EQ(game.session()->isDown, PopupIngame::POINTER_DOWN);
  game.FingerUp();
  EXPECT_EQ(game.session()->isDown, PopupIngame::POINTER_UP);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenShapes,
    ::testing::Values(WindowShape{"reference_720x1280", 720, 1280}, WindowShape{"phone_500x1100", 500, 1100},
                      WindowShape{"phone_9_21_1080x2520", 1080, 2520}, WindowShape{"tall_300x1280", 300, 1280},
                      WindowShape{"landscape_1280x720", 1280, 720}, WindowShape{"landscape_2560x1080", 2560, 1080}),
    render_test::ShapeName);

}  // namespace
