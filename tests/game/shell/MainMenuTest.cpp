// The main menu played through the real game: the start area, the settings
// panel and its switches, the shop buttons and the quit question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/record/RecordFile.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupMainMenu.h"
#include "game/shell/PopupNotice.h"
#include "game/stage/Water.h"
#include "testing/game/GameHarness.h"

using testing_support::GameHarness;

namespace {

constexpr const char* MENU = "Game/Canvas/Popups/Popup Main Menu/";
constexpr const char* NOTICE = "Game/Canvas/Popups/Popup Notice/";

std::string MenuPath(const std::string& element) { return MENU + element; }
std::string NoticePath(const std::string& element) { return NOTICE + element; }

// Screen() gives null for a menu that has gone, and the cast passes that null on, so callers can
// use this to tell whether the menu is still up.
PopupMainMenu* Menu(const GameHarness& game) {
  return dynamic_cast<PopupMainMenu*>(game.Screen(Brimble::POPUP_MAIN_MENU));
}

// The dialog is reached through the controller and not through Screen(): it is held there from the
// start, shown or not, so a test may ask it IsShown() before anything has opened it.
PopupNotice& Notice(const GameHarness& game) {
  PopupNotice* notice = game.controller().popupNoInternet.Get();
  EXPECT_NE(notice, nullptr) << "the controller holds the notice dialog";
  return *notice;
}

// The path is relative to the menu, so the string that MenuPath() turns into a tap target also
// finds the component here. The result is null when the menu has gone.
template <class T>
T* Element(const GameHarness& game, const std::string& path) {
  PopupMainMenu* menu = Menu(game);
  return menu ? menu->gameObject()->Find<T>(path) : nullptr;
}

// A missing label turns into a text that no caption matches, so the comparison fails with a
// readable message instead of crashing the run.
std::string Shown(const engine::Ref<engine::Text>& label) { return label ? label->text() : "<no label>"; }
// Expected texts are looked up by key, as the dialog does, so the tests hold whatever wording the
// language table has.
std::string Text(const std::string& key) { return CLangManager::Instance().GetText(key); }

// The record as the file in the data folder holds it.
std::unique_ptr<UserData> SavedRecord() {
  // Loads a second, separate record from the file. Comparing against UserData::Instance() would
  // prove nothing about saving, because the live record changes before anything is written. It
  // stays null when the load fails, so check it before use.
  std::unique_ptr<UserData> saved;
  EXPECT_EQ(MyUtils::LoadFromFile(saved, UserData::SAVED_FN), MyUtils::RecordLoad::Loaded);
  return saved;
}

// Each test gets a game of its own, already started on the main menu. Preferences or content that
// must be there before the start cannot be set from a test body here, since SetUp() has run by
// then.
class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override { game.Start(); }
  // The quit request is static in Application and outlives the game, so without this a test that
  // answers yes would leave the next one with a quit already requested.
  void TearDown() override { engine::Application::ClearQuitRequest(); }

  // Returns once the slide has ended: 0.3 s is twice the 0.15 s it takes, so a following tap or
  // back key meets an open panel at rest.
  void OpenSettings() {
    ASSERT_TRUE(game.Tap(MenuPath("Settings/Button")));
    game.Seconds(0.3f);
  }

  GameHarness game;
};

}  // namespace

// With the tutorial not completed, the tap skips the categories and starts a session at category
// 1, level 1. The level is compared through its levelId, because currentLevel holds that id and
// not the position in the category.
TEST_F(MainMenu, ANewPlayersTapGoesStraightIntoTheTutorialLevel) {
  ASSERT_FALSE(UserData::Instance().tutorialCompleted);
  ASSERT_TRUE(game.Tap(MenuPath("TapToStart")));
  // One frame is enough because the session takes the menu away without a fade. The other ways out
  // of the menu need the half second used below.
  game.Frames(1);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_INGAME));
  EXPECT_EQ(game.Screen(Brimble::POPUP_MAIN_MENU), nullptr) << "the session removes the menu at once";
  EXPECT_EQ(UserData::Instance().currentCategory, 1);
  EXPECT_EQ(UserData::Instance().currentLevel, UserData::Instance().GetCategoryInfo(1)->GetLevelInfo(1).levelId);
  // The flag has to be in the file already at this point, although the level has only just begun.
  auto saved = SavedRecord();
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->firstPlaythoughCompleted);
}

TEST_F(MainMenu, AReturningPlayersTapOpensTheCategories) {
  // Set in the running record after the menu is up: the start area reads the flag when it is
  // tapped, so no restart is needed.
  UserData::Instance().tutorialCompleted = true;
  ASSERT_TRUE(game.Tap(MenuPath("TapToStart")));
  game.Seconds(0.5f);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_CATEGORIES));
  EXPECT_FALSE(game.IsShown(Brimble::POPUP_INGAME));
  EXPECT_EQ(game.Screen(Brimble::POPUP_MAIN_MENU), nullptr) << "faded out and gone";
}

// The panel has three resting places: -height in a fresh menu, height when open and 0 once it has
// been shut. A panel 200 high would go from -200 to 200 and then back to 0, so use subIsExpanded,
// not the position, to ask whether it is open.
TEST_F(MainMenu, TheSettingsPanelSlidesOpenAndShut) {
  engine::RectTransform* panel = Menu(game)->subSettings.Get();
  ASSERT_NE(panel, nullptr);
  const float height = panel->rect().height;
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -height) << "a fresh menu keeps the panel away";

  ASSERT_TRUE(game.Tap(MenuPath("Settings/Button")));
  // Four frames fall inside the slide and the six after them carry it past the end, so the test
  // fails both for a panel that jumps and for one that is too slow.
  game.Frames(4);
  EXPECT_GT(panel->anchoredPosition().y, -height);
  EXPECT_LT(panel->anchoredPosition().y, height) << "still sliding after 4 frames of 0.15 s";
  game.Frames(6);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, height) << "open after 10 frames";
  EXPECT_TRUE(Menu(game)->subIsExpanded);

  ASSERT_TRUE(game.Tap(MenuPath("Settings/Button")));
  game.Frames(10);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0);
  EXPECT_FALSE(Menu(game)->subIsExpanded);
}

// While the panel is open the start area acts as a way to close it. The test sets
// tutorialCompleted so that a tap which did get through would show up as the categories screen.
TEST_F(MainMenu, WithTheSettingsOpenTheFirstTapOnlyClosesThem) {
  UserData::Instance().tutorialCompleted = true;
  OpenSettings();
  ASSERT_TRUE(game.Tap(MenuPath("TapToStart")));
  game.Seconds(0.5f);
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU)) << "the first tap is eaten";
  EXPECT_FALSE(game.IsShown(Brimble::POPUP_CATEGORIES));
  EXPECT_FALSE(Menu(game)->subIsExpanded);
  EXPECT_FLOAT_EQ(Menu(game)->subSettings->anchoredPosition().y, 0);

  // The same tap on the same spot now starts the game, which shows that the first one was used up
  // by the panel and did not disable the start area.
  ASSERT_TRUE(game.Tap(MenuPath("TapToStart")));
  game.Seconds(0.5f);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_CATEGORIES)) << "the second tap starts";
}

// Pointers to members let one test body serve both switches: `flag` is applied to the live record
// and to the one loaded from the file, `sprites` to the menu on screen.
struct SwitchCase {
  const char* button;
  bool UserData::*flag;
  std::vector<std::shared_ptr<engine::Sprite>> PopupMainMenu::*sprites;  // off, on
};

class MainMenuSwitch : public MainMenu, public ::testing::WithParamInterface<SwitchCase> {};

// Taps the switch off and on again, and after each tap compares three things: the flag in memory,
// the picture on the button and the flag in the file.
TEST_P(MainMenuSwitch, FlipsAtOnceShowsItAndIsSaved) {
  const SwitchCase& c = GetParam();
  OpenSettings();
  auto* image = Element<engine::Image>(game, c.button);
  ASSERT_NE(image, nullptr);
  const auto& sprites = Menu(game)->*c.sprites;
  ASSERT_EQ(sprites.size(), 2u);
  // With two equal sprites the picture checks below would pass even if the button did not change.
  ASSERT_NE(sprites[0], sprites[1]);
  // The test starts from a switch that is on, as a new record has it; the expected order of flips
  // depends on that.
  ASSERT_TRUE(UserData::Instance().*c.flag);
  EXPECT_EQ(image->sprite(), sprites[1]);

  ASSERT_TRUE(game.Tap(MenuPath(c.button)));
  EXPECT_FALSE(UserData::Instance().*c.flag);
  EXPECT_EQ(image->sprite(), sprites[0]);
  auto saved = SavedRecord();
  ASSERT_NE(saved, nullptr);
  EXPECT_FALSE((*saved).*c.flag) << "saved with the tap, no later save needed";

  ASSERT_TRUE(game.Tap(MenuPath(c.button)));
  // The temporary record lives until the end of this full expression, so the flag is read before
  // the record is freed.
  EXPECT_TRUE(SavedRecord().get()->*c.flag);
  EXPECT_EQ(image->sprite(), sprites[1]);
}

// The name function goes by position: index 0 is Sound and everything else Music. A third case, or
// a different order, needs a change there too, as test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Switches, MainMenuSwitch,
    ::testing::Values(SwitchCase{"Settings/Clip/Panel/Sound", &UserData::soundOn, &PopupMainMenu::soundSprites},
                      SwitchCase{"Settings/Clip/Panel/Music", &UserData::musicOn, &PopupMainMenu::musicSprites}),
    [](const auto& info) { return info.index == 0 ? "Sound" : "Music"; });

// The notice dialog is shared, so its texts show who filled it: title, question and both captions
// must be the quit ones. "No" is the Skip button, and it must leave neither a quit request nor a
// changed screen.
TEST_F(MainMenu, TheBackKeyAsksWhetherToQuitAndNoStays) {
  game.BackKey();
  game.Seconds(0.3f);
  PopupNotice& notice = Notice(game);
  ASSERT_TRUE(notice.IsShown());
  EXPECT_EQ(Shown(notice.content), Text("EXIT_QUESTION"));
  EXPECT_EQ(Shown(notice.title), Text("EXIT_TITLE"));
  EXPECT_EQ(Shown(notice.gameObject()->Find<engine::Text>("Panel/OK/Label")), Text("EXIT_YES"));
  EXPECT_EQ(Shown(notice.gameObject()->Find<engine::Text>("Panel/Skip/Label")), Text("EXIT_NO"));

  ASSERT_TRUE(game.Tap(NoticePath("Panel/Skip")));
  game.Seconds(0.3f);
  EXPECT_FALSE(notice.IsShown());
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU));
}

// The back key follows the same rule as the start area: an open panel takes the first press, and
// the quit question needs a second one.
TEST_F(MainMenu, WithTheSettingsOpenTheBackKeyOnlyClosesThem) {
  OpenSettings();
  game.BackKey();
  game.Seconds(0.5f);
  EXPECT_FALSE(Notice(game).IsShown()) << "no quit question yet";
  EXPECT_FLOAT_EQ(Menu(game)->subSettings->anchoredPosition().y, 0) << "the panel slid shut";
  game.BackKey();
  // IsShown() is true as soon as the dialog has been asked to appear, so two frames do and its
  // animation need not finish.
  game.Frames(2);
  EXPECT_TRUE(Notice(game).IsShown()) << "the next press asks whether to quit";
}

TEST_F(MainMenu, YesOnTheQuitQuestionQuits) {
  // The capture has to exist before the tap, since it is the tap that writes the line looked for
  // below.
  testing_support::LogCapture log;
  game.BackKey();
  game.Seconds(0.3f);
  ASSERT_TRUE(game.Tap(NoticePath("Panel/OK")));
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_TRUE(log.Contains("QUIT QUIT QUIT"));
}

// While the question is up, the back key belongs to the dialog and counts as Skip. The third press
// checks that hiding the dialog gives the key back to the menu.
TEST_F(MainMenu, TheBackKeyOnTheQuitQuestionAnswersNo) {
  game.BackKey();
  game.Seconds(0.3f);
  game.BackKey();
  game.Seconds(0.3f);
  EXPECT_FALSE(Notice(game).IsShown());
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  game.BackKey();
  game.Seconds(0.3f);
  EXPECT_TRUE(Notice(game).IsShown()) << "the menu has the back key again";
}

TEST_F(MainMenu, TheClosedLiquidShopSaysSoAndOpensNothing) {
  // Zero marks the liquid shop as closed; the button then goes to the notice dialog instead of a
  // screen.
  UserData::Instance().SetShop_water_unlock(0);
  ASSERT_TRUE(game.Tap(MenuPath("Bottom/ShopLiquid")));
  game.Seconds(0.3f);
  PopupNotice& notice = Notice(game);
  ASSERT_TRUE(notice.IsShown());
  EXPECT_EQ(Shown(notice.content), Text("TXT_COMING_SOON"));
  EXPECT_EQ(Shown(notice.title), Text("TXT_WATER_STORAGE"));
  // The message is given no second action, so Skip must be off. The same dialog may have had two
  // buttons for an earlier question.
  EXPECT_FALSE(notice.skipButton->gameObject()->activeSelf()) << "one button only";
  EXPECT_EQ(game.Screen(Brimble::POPUP_SHOP_LIQUID), nullptr);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU));

  ASSERT_TRUE(game.Tap(NoticePath("Panel/OK")));
  game.Seconds(0.3f);
  EXPECT_FALSE(notice.IsShown());
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU));
}

// ListWater() returns a reference, so these writes change the live record directly. The expected
// fill is owned divided by shipped: 3 / 12 = 0.25.
TEST_F(MainMenu, TheLiquidShopButtonFillsWithTheShareOfLiquidsOwned) {
  std::vector<std::int32_t>& owned = UserData::Instance().ListWater();
  owned[5] = 1;
  owned[9] = 1;  // with liquid 1, owned from the start: 3 of the 12 shipped
  // The menu is left and shown again so that a fresh copy works out its fill from the changed
  // list. The half second lets the old copy fade out and be destroyed first.
  game.controller().ShowPopup(Brimble::POPUP_LEVEL);
  game.Seconds(0.5f);
  game.controller().ShowPopup(Brimble::POPUP_MAIN_MENU);
  EXPECT_FLOAT_EQ(Menu(game)->shopIcon->fillAmount(), 0.25f);
}

// Both taps have to land, which the asserts check, so what is tested is that the buttons hold back
// while there is no list, not that they are missing.
TEST_F(MainMenu, ThePvPEntriesWaitForTheLeaderboardList) {
  ASSERT_TRUE(game.Tap(MenuPath("Bottom/PvP")));
  ASSERT_TRUE(game.Tap(MenuPath("Bottom/TopPvP")));
  game.Seconds(0.5f);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU));
  EXPECT_EQ(game.Screen(Brimble::POPUP_PVP), nullptr);
  EXPECT_EQ(game.Screen(Brimble::POPUP_PVP_LEADERBOARD), nullptr);
}

TEST_F(MainMenu, TheLeaderboardButtonRecordsWhyThePlayerMayLeave) {
  ASSERT_TRUE(game.Tap(MenuPath("Bottom/LeaderBoard")));
  EXPECT_EQ(game.controller().lastAction, ReasonQuit::AfterClickLeaderBoard);
}

// The picture has a stage and a camera of its own outside the menu's object, so both have to be
// switched along with the menu. The water belongs to the controller, and the menu sets its spring
// constant when it takes it over.
TEST_F(MainMenu, TheBigPictureRunsOnlyWithTheMenu) {
  Brimble& controller = game.controller();
  ASSERT_TRUE(controller.stageMainBigCat && controller.cameraBigCatWater);
  EXPECT_TRUE(controller.stageMainBigCat->activeSelf());
  EXPECT_TRUE(controller.cameraBigCatWater->gameObject()->activeSelf());
  EXPECT_EQ(Menu(game)->water, controller.bigCatWater) << "handed over with the menu";
  EXPECT_FLOAT_EQ(controller.bigCatWater->springconstant, PopupMainMenu::BIG_CAT_SPRING);

  controller.ShowPopup(Brimble::POPUP_INGAME);
  game.Frames(2);
  EXPECT_FALSE(controller.stageMainBigCat->activeSelf());
  EXPECT_FALSE(controller.cameraBigCatWater->gameObject()->activeSelf());
}

TEST_F(MainMenu, TheVersionLabelShowsTheApplicationVersion) {
  EXPECT_EQ(Shown(Element<engine::Text>(game, "Version")), "v" + engine::Application::Version());
}

// Not a MainMenu fixture test, because the broken template must be in place before Start(). The
// JSON is cut off after "name", so it cannot be parsed and no screen can be built from it.
TEST(MainMenuShops, AShopThatCannotBeMadeLeavesTheMenuUp) {
  GameHarness game;
  game.AddContent("Popups/Popup Shop Hand.json", "{ \"name\": ");
  game.Start();
  testing_support::LogCapture log;
  ASSERT_TRUE(game.Tap(MenuPath("Bottom/ShopHand")));
  // Long enough for a fade-out to finish, so a menu that had begun to leave would be gone by the
  // check.
  game.Seconds(0.5f);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU)) << "not faded out for a screen that never came";
  EXPECT_EQ(game.Screen(Brimble::POPUP_SHOP_HAND), nullptr);
  EXPECT_TRUE(log.Contains("ShowPopup: no screen for id 15"));
}
