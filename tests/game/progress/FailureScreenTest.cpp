#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/delivery/ResourceManager.h"
#include "game/progress/PopupFailed.h"
#include "testing/TestSupport.h"
#include "testing/game/PourFixture.h"
#include "testing/game/TextFit.h"

using testing_support::DeviceLanguage;
using testing_support::GameHarness;
using testing_support::LanguageColumns;
using testing_support::WhyNotFitting;

namespace {

// Fails level 1 by under-filling it and waits for the failure screen.
void Fail(GameHarness& game) {
  pour_fixture::StartLevel(game, 1);
  game.Hold(1.0f);
  game.Seconds(5);
}

// The finger down for `frames` frames: it comes up in the frame after the
// last one, whose input is read before that frame's pumping step.
void HoldFrames(GameHarness& game, int frames) {
  game.FingerDown();
  game.Frames(frames - 1);
  game.FingerUp();
}

class FailureCaptionTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST(FailureScreen, RestartsTheSameLevelAfterItsDelayWithoutATap) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  engine::Ref<PopupIngame> failedAttempt(game.session());
  Fail(game);
  // By now the failure screen has come and gone: its delayed call restarted the level.
  EXPECT_EQ(game.controller().lastAction, ReasonQuit::AfterLose);
  PopupIngame* retry = game.session();
  ASSERT_NE(retry, nullptr);
  EXPECT_NE(engine::Ref<PopupIngame>(retry), failedAttempt) << "a retry is a fresh screen";
  EXPECT_EQ(retry->isDown, PopupIngame::POINTER_WAIT);
  EXPECT_TRUE(retry->gameObject()->activeInHierarchy());
}

TEST(FailureScreen, ATapRestartsAtOnceAndCancelsTheDelayedRestart) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  pour_fixture::StartLevel(game, 1);
  game.Hold(1.0f);
  // Step until the failure screen is up, then tap it.
  for (int frame = 0; frame < 600 && !game.Screen(Brimble::POPUP_FAILED); ++frame) game.Frames(1);
  ASSERT_NE(game.Screen(Brimble::POPUP_FAILED), nullptr);
  game.Frames(1);
  ASSERT_TRUE(engine::EventSystem::Current()->Tap("Game/Canvas/Popups/Popup Failed/TapArea"));
  game.Frames(1);
  engine::Ref<PopupIngame> restarted(game.session());
  EXPECT_EQ(restarted->isDown, PopupIngame::POINTER_WAIT);
  game.Seconds(2);  // past the cancelled delay: no second restart replaces the session
  EXPECT_EQ(engine::Ref<PopupIngame>(game.session()), restarted);
}

// Each way to fail, played on the worked curve at the frame where it begins
// or ends, shows its own caption and picture on the failure screen, in the
// device's language, and the caption fits its box.
TEST_P(FailureCaptionTest, EachFailureSaysWhatHappenedAndFitsItsBox) {
  struct Case {
    const char* what;
    int heldFrames;
    const char* textKey;  // null: no failure
    const char* picture;
  };
  const Case cases[] = {
      // 2.017 s fills 0.503, scored as 0.50: still at the first threshold.
      {"the longest hold that under-fills", 121, "TXT_FAIL_NOT_ENOUGH", "UI/fail_not_enough"},
      // 2.033 s fills 0.507, scored as 0.51.
      {"the shortest hold that earns a star", 122, nullptr, nullptr},
      // 10 s fills 1.15, far over the perfect window's top.
      {"the longest hold that does not burst", 600, "TXT_FAIL_TOO_MUCH", "UI/fail_too_much"},
      {"the shortest hold that bursts", 601, "TXT_FAIL_BURST", "UI/fail_burst"},
  };
  DeviceLanguage language(GetParam());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    pour_fixture::AddContent(game);
    game.Start();
    pour_fixture::StartLevel(game, 1);
    HoldFrames(game, c.heldFrames);
    if (!c.textKey) {
      EXPECT_TRUE(game.FramesUntil([&] { return game.Screen(Brimble::POPUP_VICTORY) != nullptr; }, 900));
      EXPECT_EQ(game.Screen(Brimble::POPUP_FAILED), nullptr);
      continue;
    }
    ASSERT_TRUE(game.FramesUntil([&] { return game.IsShown(Brimble::POPUP_FAILED); }, 900));
    game.Frames(1);

    auto* failed = dynamic_cast<PopupFailed*>(game.Screen(Brimble::POPUP_FAILED));
    ASSERT_NE(failed, nullptr);
    engine::Text* label = failed->label.Get();
    ASSERT_NE(label, nullptr);
    const std::string caption = CLangManager::Instance().GetText(c.textKey);
    EXPECT_NE(caption, c.textKey) << "the text table has the caption";
    EXPECT_EQ(label->text(), caption);
    EXPECT_EQ(WhyNotFitting(*label), "") << label->text();
    engine::Image* picture = failed->reasonIcon.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->gameObject()->activeInHierarchy());
    ASSERT_NE(picture->sprite(), nullptr);
    EXPECT_EQ(picture->sprite(), ResourceManager::Load<engine::Sprite>(c.picture));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FailureCaptionTest, ::testing::ValuesIn(LanguageColumns()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A caller that does not say why (the PvP match) gets one of the general
// failure captions, which fit the box in every language too, and no picture.
TEST(FailureScreen, WithoutAReasonShowsAGeneralCaptionAndNoPicture) {
  for (const std::string& column : LanguageColumns()) {
    SCOPED_TRACE(column);
    DeviceLanguage language(column);
    GameHarness game;
    pour_fixture::AddContent(game);
    game.Start();
    pour_fixture::StartLevel(game, 1);
    auto* failed = dynamic_cast<PopupFailed*>(game.controller().GetPopup(Brimble::POPUP_FAILED, true));
    ASSERT_NE(failed, nullptr);
    const std::string variants = CLangManager::Instance().GetText("TXT_LOSE") + "\n";
    for (std::size_t start = 0, end; (end = variants.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string variant = variants.substr(start, end - start);
      // Each variant in turn: the screen draws one of them at random.
      for (int draw = 0; draw < 50 && failed->label->text() != variant; ++draw) {
        failed->SetData(*game.session()->levelAsset, false);
      }
      ASSERT_EQ(failed->label->text(), variant);
      EXPECT_EQ(WhyNotFitting(*failed->label), "") << variant;
    }
    EXPECT_FALSE(failed->reasonIcon->gameObject()->activeSelf());
  }
}

// On a level whose last threshold lies below the perfect window, a fill
// between the two fails without under-filling or running over: the screen
// says no more than that it failed.
TEST(FailureScreen, AFillBetweenTheLastThresholdAndThePerfectWindowGetsAGeneralCaption) {
  GameHarness game;
  pour_fixture::AddContent(game);
  std::string table = pour_fixture::MasterTable();
  for (std::size_t at; (at = table.find("\t0.9\t1\t")) != std::string::npos;) table.replace(at, 7, "\t0.9\t0.95\t");
  game.AddContent("Categories/Cat0000.tsv", table);
  game.AddContent("ABTest/Cat0000Easy.tsv", table);
  game.Start();
  pour_fixture::StartLevel(game, 1);
  HoldFrames(game, 384);  // 6.4 s fills 0.97: above 0.95, short of 0.99
  ASSERT_TRUE(game.FramesUntil([&] { return game.IsShown(Brimble::POPUP_FAILED); }, 900));
  auto* failed = dynamic_cast<PopupFailed*>(game.Screen(Brimble::POPUP_FAILED));
  ASSERT_NE(failed, nullptr);
  const std::string variants = CLangManager::Instance().GetText("TXT_LOSE");
  EXPECT_NE(variants.find(failed->label->text()), std::string::npos) << failed->label->text();
  EXPECT_FALSE(failed->reasonIcon->gameObject()->activeSelf());
}
