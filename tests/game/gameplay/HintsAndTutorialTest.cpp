#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/gameplay/stage/BallContainer.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/Hint.h"
#include "testing/game/PourFixture.h"

using testing_support::GameHarness;

namespace {

constexpr const char* HINT_BUTTON = "Game/Canvas/Popups/Popup Ingame/Stage/Hint";

struct HintGame {
  explicit HintGame(int stock, bool tutorialCompleted = true) {
    pour_fixture::AddContent(game);
    game.Start();
    UserData::Instance().totalHint = stock;
    pour_fixture::StartLevel(game, 1, tutorialCompleted);
  }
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

  h.game.Seconds(2.5f);
  s.HintClickedHandler();  // the retry-with-ad path can call it on a shown hint
  EXPECT_EQ(UserData::Instance().totalHint, 1) << "a shown hint is not bought twice";
}

TEST(Hints, PressesWithinTwoSecondsAreIgnored) {
  HintGame h(0);
  PopupIngame& s = h.session();
  EXPECT_TRUE(s.hintAdsIcon->gameObject()->activeSelf()) << "no stock: the button asks for a video";
  EXPECT_FALSE(s.hintNumItem->gameObject()->activeSelf());
  s.HintClickedHandler();
  EXPECT_FALSE(s.IsHintShown()) << "no stock and no video: nothing";

  UserData::Instance().totalHint = 3;
  h.game.Seconds(1.5f);
  s.HintClickedHandler();
  EXPECT_FALSE(s.IsHintShown()) << "1.5 s after the last press";
  EXPECT_EQ(s.hintNumItem->text(), "x3") << "the button is refreshed all the same";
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
  h.session().hintImage->gameObject()->SetActive(true);
  for (int frames : {1, 20, 7}) {
    h.game.Frames(frames);
    float t = engine::Time::realtimeSinceStartup();
    EXPECT_NEAR(pulse->group->alpha(), std::fabs(std::sin(t * 2.5f)), 1e-4) << t;
  }
}

namespace {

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
  }
  GameHarness game;
};

}  // namespace

// The hand lifts its finger in the frame the pump stops at the perfect pile,
// not a frame before; the shipped first level's perfect hold is a whole
// number of frames.
TEST_P(TutorialSteps, TheHandLiftsInTheFrameThePumpStops) {
  PopupIngame& s = *game.session();
  // Frame by frame through the hold, past the perfect pile.
  struct Frame {
    float pumped;  // the counted hold the pump shows
    int pile;
    bool handLifts;
  };
  std::vector<Frame> hold;
  game.FingerDown();
  const int frames = static_cast<int>((s.GetPerfectLevelDuration() + 1.5f) * 60);
  for (int i = 0; i < frames; ++i) {
    if (i > 0) game.Frames(1);
    hold.push_back({s.GetBallDuration(s.lastTimeBall, s.startTimeBall), s.ballContainer->GetChildCount(),
                    s.animator_tutorial->IsInState("Tutorial Release")});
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
    if (hold[i].handLifts != stopped) {
      ADD_FAILURE() << "frame " << i << " of the hold" << (hold[i].handLifts ? " with" : " without")
                    << " the hand lifting; the pump stops in frame " << stop;
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialSteps,
                         ::testing::Values(TutorialLevel{"WorkedCurve", true}, TutorialLevel{"ShippedFirstLevel", false}),
                         [](const ::testing::TestParamInfo<TutorialLevel>& info) { return std::string(info.param.name); });
