// The notice dialog in the running game: what SetContent shows, that each
// action runs once, the back key, and that a second dialog removes itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupNotice.h"
#include "testing/game/GameHarness.h"

using testing_support::GameHarness;

namespace {

constexpr const char* NOTICE_SCREEN = "Game/Canvas/Popups/Popup Notice/";

// The controller's own dialog is looked up once per test. A failed ASSERT in SetUp() makes the
// framework skip the test body, so the tests can use `notice` without checking it again.
class Notice : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    notice = game.controller().popupNoInternet.Get();
    ASSERT_NE(notice, nullptr);
  }

  std::string Caption(const char* button) const {
    auto* label = notice->gameObject()->Find<engine::Text>(std::string("Panel/") + button + "/Label");
    return label ? label->text() : "<no label>";
  }
  bool Tap(const char* button) { return game.Tap(std::string(NOTICE_SCREEN) + "Panel/" + button); }

  GameHarness game;
  PopupNotice* notice = nullptr;
};

}  // namespace

// Filling and showing are two steps: SetContent() prepares the texts and actions, and nothing
// appears until Show(true).
TEST_F(Notice, SettingContentDoesNotShowIt) {
  notice->SetContent("NO_ADS_NOW", "", nullptr, "OK");
  game.Frames(1);
  EXPECT_FALSE(notice->gameObject()->activeSelf());
}

// An empty title hides the title object, a missing second action hides Skip, and an empty caption
// falls back to the text under the key "OK".
TEST_F(Notice, WithoutASecondActionOnlyOKShowsWithItsDefaultCaption) {
  notice->SetContent("NO_ADS_NOW", "", nullptr, "");
  notice->Show(true);
  game.Frames(1);
  EXPECT_EQ(notice->content->text(), CLangManager::Instance().GetText("NO_ADS_NOW"));
  EXPECT_FALSE(notice->title->gameObject()->activeSelf()) << "an empty title shows no title";
  EXPECT_FALSE(notice->skipButton->gameObject()->activeSelf());
  EXPECT_EQ(Caption("OK"), CLangManager::Instance().GetText("OK"));
}

// What brings up the second button is the action, not its caption: the empty lambda does nothing
// when run but still counts as one, and the empty caption becomes "SKIP".
TEST_F(Notice, ASecondActionWithoutCaptionIsSkip) {
  notice->SetContent(
      "EXIT_QUESTION", "EXIT_TITLE", nullptr, "EXIT_YES", [] {}, "");
  notice->Show(true);
  game.Frames(1);
  EXPECT_TRUE(notice->skipButton->gameObject()->activeSelf());
  EXPECT_EQ(Caption("Skip"), CLangManager::Instance().GetText("SKIP"));
}

TEST_F(Notice, EachActionRunsOnceAndHidesTheDialog) {
  int ok = 0, skip = 0;
  notice->SetContent(
      "EXIT_QUESTION", "EXIT_TITLE", [&ok] { ++ok; }, "EXIT_YES", [&skip] { ++skip; }, "EXIT_NO");
  notice->Show(true);
  // Gives the dialog time to come up before it is tapped.
  game.Frames(20);
  ASSERT_TRUE(Tap("OK"));
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(notice->IsShown());
  // The handlers are called directly because the hidden dialog can no longer be tapped. Each
  // clears just its own action: the second OK adds nothing, while the first Skip still runs its
  // action and the second Skip does not.
  notice->OKClickedHandler();
  notice->SkipClickHandler();
  EXPECT_EQ(ok, 1) << "cleared once it ran";
  EXPECT_EQ(skip, 1) << "the other action is still there until it runs";
  notice->SkipClickHandler();
  EXPECT_EQ(skip, 1);
  game.Seconds(0.5f);
  EXPECT_FALSE(notice->gameObject()->activeSelf()) << "gone once the hide has played";
}

// Covers both cases in one dialog: with no second action the back key just hides it, and after a
// new SetContent() it runs the action given there. The second half also shows that a hidden dialog
// can be filled and shown again.
TEST_F(Notice, TheBackKeyRunsTheSecondActionOrNothingAndHides) {
  int skip = 0;
  notice->SetContent("NO_ADS_NOW", "", nullptr, "OK");
  notice->Show(true);
  game.Frames(20);
  game.BackKey();
  game.Seconds(0.5f);
  EXPECT_FALSE(notice->gameObject()->activeSelf());

  notice->SetContent(
      "EXIT_QUESTION", "EXIT_TITLE", nullptr, "EXIT_YES", [&skip] { ++skip; }, "EXIT_NO");
  notice->Show(true);
  game.Frames(20);
  game.BackKey();
  EXPECT_EQ(skip, 1);
}

TEST_F(Notice, ItCoversTheScreensAndTakesTheirTaps) {
  notice->SetContent("NO_ADS_NOW", "", nullptr, "OK");
  notice->Show(true);
  game.Frames(20);
  // The screen's centre is on the menu's start area.
  game.FingerDown();
  game.FingerUp();
  game.Frames(1);
  EXPECT_EQ(game.Screen(Brimble::POPUP_INGAME), nullptr) << "the dialog took the touch";
  EXPECT_NE(game.Screen(Brimble::POPUP_MAIN_MENU), nullptr);
}

TEST_F(Notice, ASecondDialogRemovesItself) {
  engine::GameObject* second = engine::Template::Instantiate("Popups/Popup Notice", game.controller().popupLayer.Get());
  ASSERT_NE(second, nullptr);
  // The Ref turns false when its object is destroyed, whereas the raw pointer would dangle after
  // the next frame.
  engine::Ref<engine::GameObject> secondRef(second);
  game.Frames(1);
  EXPECT_FALSE(secondRef);
  // The newcomer must not take over `instance` on its way out, or the controller and the static
  // would name different dialogs.
  EXPECT_EQ(PopupNotice::instance, notice);
}
