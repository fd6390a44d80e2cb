#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "../render/WindowShape.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/TextRenderer.h"
#include "engine/render/ui/UiDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/content/Language.h"
#include "game/gameplay/Hint.h"
#include "game/stage/BallContainer.h"
#include "testing/game/PourFixture.h"
#include "testing/game/ScreenRect.h"

using render_test::WindowShape;
using testing_support::GameHarness;

namespace {

constexpr const char* HINT_BUTTON = "Game/Canvas/Popups/Popup Ingame/Stage/Hint";

struct HintGame {
  explicit HintGame(int stock, bool tutorialCompleted = true) {
    pour_fixture::AddContent(game);
    game.Start();
    // Set before the level opens, because the session's button shows the stock from the start:
    // "x2" for 2, the video icon for 0.
    UserData::Instance().totalHint = stock;
    pour_fixture::StartLevel(game, 1, tutorialCompleted);
  }
  // Looked up on each call, so it follows a newly opened level; a session must be open, as the
  // pointer is dereferenced.
  PopupIngame& session() const { return *game.session(); }
  bool HintCameraActive() const {
    return game.controller().listCamera[Brimble::CAMERA_HINT]->gameObject()->activeInHierarchy();
  }
  GameHarness game;
};

}  // namespace

// The session's buttons sound when pressed: the hint button with the
// default press sound, the back button with its own.
TEST(Hints, SessionButtonsSoundWhenPressed) {
  HintGame h(1);
  SoundManager& sounds = *SoundManager::instance;
  // A clip without an entry in soundDic, or with an empty one, counts as silent, so this can be
  // asked before the sound was first played.
  auto playing = [&](const std::string& clip) {
    auto it = sounds.soundDic.find(clip);
    return it != sounds.soundDic.end() && it->second && it->second->isPlaying();
  };
  ASSERT_FALSE(playing(sounds.soundButton));
  ASSERT_TRUE(h.game.Tap(HINT_BUTTON));
  EXPECT_TRUE(playing(sounds.soundButton)) << "hint button";
  ASSERT_FALSE(playing(sounds.soundBack));
  ASSERT_TRUE(h.game.Tap("Game/Canvas/Popups/Popup Ingame/Top/Back"));
  EXPECT_TRUE(playing(sounds.soundBack)) << "back button";
}

TEST(Hints, AHintFromStockPhotographsThePerfectPileOnce) {
  HintGame h(2);
  PopupIngame& s = h.session();
  EXPECT_FALSE(s.IsHintShown());
  EXPECT_EQ(s.hintNumItem->text(), "x2");
  EXPECT_FALSE(s.hintAdsIcon->gameObject()->activeSelf());

  // The press and the hint camera's one frame happen in the same frame.
  ASSERT_TRUE(h.game.Tap(HINT_BUTTON));
  EXPECT_TRUE(s.IsHintShown());
  EXPECT_TRUE(s.hintImage->gameObject()->activeSelf());
  EXPECT_EQ(s.hintImage->texture(), h.game.controller().listCamera[Brimble::CAMERA_HINT]->targetTexture());
  EXPECT_FALSE(h.HintCameraActive()) << "off again at the end of the frame";
  EXPECT_EQ(s.ballContainer->GetChildCount(), 0) << "the pile was emptied after the photograph";
  EXPECT_EQ(s.ballContainer->gameObject()->layer(), Brimble::LAYER_LIQUID);
  EXPECT_EQ(UserData::Instance().totalHint, 1);
  EXPECT_EQ(s.hintNumItem->text(), "x1");
  EXPECT_FALSE(s.hintButton->interactable());
  EXPECT_FALSE(s.hintStars->gameObject()->activeSelf());

  // Waits out the two-second pause between presses, so that the refusal below comes from the hint
  // being shown and not from the pause.
  h.game.Seconds(2.5f);
  s.HintClickedHandler();  // the retry-with-ad path can call it on a shown hint
  EXPECT_EQ(UserData::Instance().totalHint, 1) << "a shown hint is not bought twice";
}

TEST(Hints, PressesWithinTwoSecondsAreIgnored) {
  HintGame h(0);
  PopupIngame& s = h.session();
  EXPECT_TRUE(s.hintAdsIcon->gameObject()->activeSelf()) << "no stock: the button asks for a video";
  EXPECT_FALSE(s.hintNumItem->gameObject()->activeSelf());
  // Even this fruitless press starts the two-second pause, which is why the one 1.5 s later is
  // ignored despite the new stock.
  s.HintClickedHandler();
  EXPECT_FALSE(s.IsHintShown()) << "no stock and no video: nothing";

  UserData::Instance().totalHint = 3;
  h.game.Seconds(1.5f);
  s.HintClickedHandler();
  EXPECT_FALSE(s.IsHintShown()) << "1.5 s after the last press";
  EXPECT_EQ(s.hintNumItem->text(), "x3") << "the button is refreshed all the same";
  // 2.1 s after the first press but only 0.6 s after the ignored one: an ignored press must not
  // restart the pause.
  h.game.Seconds(0.6f);
  s.HintClickedHandler();
  EXPECT_TRUE(s.IsHintShown());
  EXPECT_EQ(UserData::Instance().totalHint, 2);
}

// With the hint shown the pump counts half of the hold: 5 s held pour as
// 2.5 s, a fill of 0.6 and one star.
TEST(Hints, AShownHintHalvesTheCountedHold) {
  HintGame h(1);
  ASSERT_TRUE(h.game.Tap(HINT_BUTTON));
  // Counted in full, this hold would fill past 0.89 and earn at least two stars, so a single star
  // proves the halving.
  h.game.Hold(5);
  h.game.Seconds(8);
  const LevelInfo* record = pour_fixture::Record(1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->star, 1);
}

TEST(Hints, TheHintKeepsForTheLevelOnTheSameScreenOnly) {
  HintGame h(1);
  ASSERT_TRUE(h.game.Tap(HINT_BUTTON));
  h.game.controller().Init();  // the same level again, on the same screen
  h.game.Frames(1);
  EXPECT_TRUE(h.session().IsHintShown());
  // The tap took the only hint in stock, so the restarted level could not have paid for another.
  EXPECT_EQ(UserData::Instance().totalHint, 0) << "for free";

  pour_fixture::StartLevel(h.game, 2);
  EXPECT_FALSE(h.session().IsHintShown());
}

TEST(Tutorial, HandLeadsThroughPressHoldAndRelease) {
  HintGame h(0, /*tutorialCompleted=*/false);
  PopupIngame& s = h.session();
  ASSERT_TRUE(s.animator_tutorial);
  EXPECT_TRUE(s.IsHintShown()) << "the tutorial shows the hint from the start";
  EXPECT_EQ(UserData::Instance().totalHint, 0);
  EXPECT_TRUE(s.animator_tutorial->gameObject()->activeSelf());
  EXPECT_TRUE(s.animator_tutorial->IsInState("Tutorial Start"));

  h.game.FingerDown();
  h.game.Seconds(6);
  EXPECT_TRUE(s.animator_tutorial->IsInState("Tutorial Start")) << "still holding towards the perfect pile";
  h.game.Seconds(1);  // past 6.8 s, the time to the perfect window
  EXPECT_TRUE(s.animator_tutorial->IsInState("Tutorial Release"));
  h.game.FingerUp();
  EXPECT_TRUE(s.animator_tutorial->IsInState("Tutorial End"));
}

TEST(Hint, PictureOpacityPulsesWithRealTime) {
  HintGame h(0);
  auto* pulse = h.session().hintImage->gameObject()->GetComponent<Hint>();
  ASSERT_NE(pulse, nullptr);
  // With no hint shown the picture is off, and it has to be active for its pulse to be updated.
  h.session().hintImage->gameObject()->SetActive(true);
  for (int frames : {1, 20, 7}) {
    h.game.Frames(frames);
    float t = engine::Time::realtimeSinceStartup();
    // The opacity depends on the absolute time alone, so uneven steps must land on the same curve.
    // |sin(2.5 t)| repeats every π / 2.5, about 1.26 s.
    EXPECT_NEAR(pulse->group->alpha(), std::fabs(std::sin(t * 2.5f)), 1e-4) << t;
  }
}

namespace {

constexpr const char* PRESS_TEXT = "Hold to fill the pump";
constexpr const char* LET_GO_TEXT = "Let go to pour!";

engine::Text* InstructionLabel(const PopupIngame& s) {
  return s.animator_tutorial ? s.animator_tutorial->gameObject()->Find<engine::Text>("Instruction") : nullptr;
}

// What the instruction under the hand reads; "" when it is not shown.
std::string Instruction(const PopupIngame& s) {
  engine::Text* label = InstructionLabel(s);
  return label && label->gameObject()->activeInHierarchy() ? label->text() : "";
}

struct TutorialLevel {
  const char* name;
  bool workedCurve;  // the fixture's tables, else the shipped ones
};
void PrintTo(const TutorialLevel& level, std::ostream* out) { *out << level.name; }

class TutorialSteps : public ::testing::TestWithParam<TutorialLevel> {
 protected:
  void SetUp() override {
    if (GetParam().workedCurve) pour_fixture::AddContent(game);
    game.Start();
    pour_fixture::StartLevel(game, 1, /*tutorialCompleted=*/false);
    ASSERT_TRUE(game.session()->animator_tutorial);
    ASSERT_NE(InstructionLabel(*game.session()), nullptr);
  }
  GameHarness game;
};

}  // namespace

// The instruction says what to do now: press before the press, let go from
// the frame the pump stops at the perfect pile (the frame the hand lifts), and
// nothing once the finger is up.
TEST_P(TutorialSteps, TheInstructionSaysWhatToDoNowInStepWithThePump) {
  PopupIngame& s = *game.session();
  EXPECT_EQ(Instruction(s), PRESS_TEXT);
  game.Seconds(2);
  EXPECT_EQ(Instruction(s), PRESS_TEXT) << "waiting for the press";

  // Frame by frame through the hold, past the perfect pile.
  struct Frame {
    float pumped;  // the counted hold the pump shows
    int pile;
    std::string instruction;
    bool handLifts;
  };
  std::vector<Frame> hold;
  game.FingerDown();
  const int frames = static_cast<int>((s.GetPerfectLevelDuration() + 1.5f) * 60);
  for (int i = 0; i < frames; ++i) {
    if (i > 0) game.Frames(1);
    hold.push_back({s.GetBallDuration(s.lastTimeBall, s.startTimeBall), s.ballContainer->GetChildCount(),
                    Instruction(s), s.animator_tutorial->IsInState("Tutorial Release")});
  }
  // The pump stops in the first frame from which it shows the same hold.
  std::size_t stop = hold.size() - 1;
  while (stop > 0 && hold[stop - 1].pumped == hold.back().pumped) --stop;
  ASSERT_LT(stop, hold.size() - 30) << "the pump never stopped";
  EXPECT_NEAR(hold[stop].pumped, s.GetPerfectLevelDuration(), 1e-4) << "it stops at the perfect pile";
  EXPECT_GT(hold[stop].pile, hold[0].pile);
  for (std::size_t i = stop; i < hold.size(); ++i) ASSERT_EQ(hold[i].pile, hold[stop].pile) << "frame " << i;
  for (std::size_t i = 0; i < hold.size(); ++i) {
    const bool stopped = i >= stop;
    if (hold[i].instruction != (stopped ? LET_GO_TEXT : PRESS_TEXT) || hold[i].handLifts != stopped) {
      ADD_FAILURE() << "frame " << i << " of the hold reads \"" << hold[i].instruction << "\""
                    << (hold[i].handLifts ? " with" : " without") << " the hand lifting; the pump stops in frame "
                    << stop;
      break;
    }
  }

  game.FingerUp();
  EXPECT_EQ(Instruction(s), "") << "in the frame of the release";
  EXPECT_TRUE(s.animator_tutorial->IsInState("Tutorial End"));
  game.Seconds(1);
  EXPECT_EQ(Instruction(s), "") << "while it pours";
}

// The hand lifts after the perfect hold even when the finger came up
// sooner; the instruction and the hand, gone with the release, stay gone.
TEST_P(TutorialSteps, AnEarlyReleaseEndsTheInstructionForGood) {
  PopupIngame& s = *game.session();
  const float perfect = s.GetPerfectLevelDuration();
  game.Hold(perfect - 1);
  EXPECT_EQ(Instruction(s), "");
  game.Seconds(1.5f);  // past the perfect hold, still pouring
  ASSERT_EQ(s.isDown, PopupIngame::POINTER_UP);
  EXPECT_TRUE(s.animator_tutorial->IsInState("Tutorial Release")) << "the hand's rule plays on";
  EXPECT_EQ(Instruction(s), "");
  EXPECT_FALSE(s.animator_tutorial->gameObject()->activeInHierarchy()) << "the hand faded away and stays away";
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialSteps,
                         ::testing::Values(TutorialLevel{"WorkedCurve", true},
                                           TutorialLevel{"ShippedFirstLevel", false}),
                         [](const ::testing::TestParamInfo<TutorialLevel>& info) {
                           return std::string(info.param.name);
                         });

namespace {

class TutorialInstructionAtShape : public ::testing::TestWithParam<WindowShape> {};

}  // namespace

// Each caption of the instruction, in every language column of the table,
// laid out as the label draws it: whole, no word broken, inside its box.
TEST_P(TutorialInstructionAtShape, FitsItsBoxInEveryLanguage) {
  GameHarness game;
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  game.Start();
  pour_fixture::StartLevel(game, 1, /*tutorialCompleted=*/false);
  engine::Text* label = InstructionLabel(*game.session());
  ASSERT_NE(label, nullptr);
  const engine::Rect box = testing_support::OnScreen(*label->rectTransform());
  const float scale = std::abs(label->rectTransform()->lossyScale().y);
  const auto& table = CLangManager::Instance().langDic;
  const int languages = static_cast<int>(Language::Max) - 1;
  for (const char* key : {"TXT_TUTORIAL_FILL_PUMP", "TXT_TUTORIAL_LET_GO"}) {
    auto row = table.find(key);
    ASSERT_NE(row, table.end()) << key;
    ASSERT_EQ(static_cast<int>(row->second.size()), languages + 1) << key << " needs a cell in every language column";
    for (int column = 1; column <= languages; ++column) {
      const std::string& caption = row->second[column];
      SCOPED_TRACE(std::string(key) + " column " + std::to_string(column) + ": " + caption);
      EXPECT_FALSE(caption.empty());
      label->SetText(caption);
      engine::TextLayout layout = engine::TextRenderer::Instance().Measure(caption, engine::UiDrawer::StyleFor(*label));
      EXPECT_TRUE(layout.complete) << layout.lines.size() << " lines at " << layout.pixelSize << " px";
      EXPECT_LE(layout.width, box.width + 0.5f);
      EXPECT_LE(layout.height, box.height + 0.5f);
      EXPECT_GE(layout.pixelSize, std::lround(label->minFontSize() * scale)) << "legible";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialInstructionAtShape,
                         ::testing::Values(WindowShape{"720x1280", 720, 1280}, WindowShape{"500x1100", 500, 1100},
                                           WindowShape{"1280x720", 1280, 720}),
                         render_test::ShapeName);
