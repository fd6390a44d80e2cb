/*
 * Runs the controller's screen switching in the real game: screens are built when shown, fade out
 * when replaced and are then destroyed, with the in-game session removing the menu at once. The
 * tests go through ShowPopup(), the back key or a tap, let enough frames pass for the fade, and
 * then ask the harness which screen exists and which is shown. The two differ during a fade, when
 * the old screen still exists beside the new one. The last test swaps the registry's contents to
 * show that the controller takes its screens from there.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/PopupIngame.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupBase.h"
#include "game/shell/ScreenRegistry.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"

using testing_support::GameHarness;

namespace {}  // namespace

TEST(ScreenRegistry, HidingFadesOutAndDestroysSoTheNextShowingIsAFreshCopy) {
  GameHarness game;
  game.Start();
  Brimble& controller = game.controller();
  PopupBase* firstMenu = game.Screen(Brimble::POPUP_MAIN_MENU);
  ASSERT_NE(firstMenu, nullptr) << "the scene opens on the main menu";
  // Taken while the menu is alive, because the raw pointer says nothing once the object is gone.
  engine::Ref<PopupBase> firstMenuRef(firstMenu);

  controller.ShowPopup(Brimble::POPUP_LEVEL);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_LEVEL));
  EXPECT_NE(game.Screen(Brimble::POPUP_MAIN_MENU), nullptr) << "still fading out";
  game.Seconds(0.5f);  // the "Fade Out" clip lasts 0.25 s
  EXPECT_EQ(game.Screen(Brimble::POPUP_MAIN_MENU), nullptr);
  EXPECT_FALSE(firstMenuRef) << "the faded screen is destroyed";

  PopupBase* secondMenu = controller.ShowPopup(Brimble::POPUP_MAIN_MENU);
  ASSERT_NE(secondMenu, nullptr);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU));
  // Compared as Refs, since a new screen may be given the address of the destroyed one and raw
  // pointers could then look equal.
  EXPECT_NE(engine::Ref<PopupBase>(secondMenu), firstMenuRef);
}

// No frames run between the call and the checks, so even a very short fade would be noticed.
TEST(ScreenRegistry, TheSessionRemovesTheMainMenuAtOnce) {
  GameHarness game;
  game.Start();
  game.controller().ShowPopup(Brimble::POPUP_INGAME);
  EXPECT_EQ(game.Screen(Brimble::POPUP_MAIN_MENU), nullptr) << "no fade-out for the menu";
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_INGAME));
}

TEST(ScreenRegistry, BackKeyGoesToTheLastActiveScreen) {
  GameHarness game;
  game.Start();
  game.controller().ShowPopup(Brimble::POPUP_LEVEL);
  game.Seconds(0.5f);
  game.BackKey();  // the level grid's back returns to the categories
  game.Seconds(0.5f);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_CATEGORIES));
  EXPECT_EQ(game.Screen(Brimble::POPUP_LEVEL), nullptr);
}

TEST(ScreenRegistry, BackKeyWithNoScreenDoesNothing) {
  GameHarness game;
  game.Start();
  PopupBase* menu = game.Screen(Brimble::POPUP_MAIN_MENU);
  // Switched off behind the controller's back, which leaves no active screen to take the key. The
  // loop then goes through each id to make sure the press brought up nothing at all.
  menu->gameObject()->SetActive(false);
  game.BackKey();
  game.Seconds(0.5f);
  for (int id = 0; id < Brimble::POPUP_MAX; ++id) EXPECT_FALSE(game.IsShown(id)) << "screen " << id;
}

TEST(ScreenRegistry, AFreshPlayerStartsAtTheFirstLevelOfTheFirstCategory) {
  GameHarness game;
  game.Start();
  // Values from elsewhere in the game, so the checks can tell a real reset from a record that
  // happened to stand at the start already.
  UserData::Instance().currentCategory = 3;
  UserData::Instance().currentLevel = 9;
  ASSERT_TRUE(engine::EventSystem::Current()->Tap("Game/Canvas/Popups/Popup Main Menu/TapToStart"));
  game.Frames(1);
  EXPECT_EQ(UserData::Instance().currentCategory, 1);
  EXPECT_EQ(UserData::Instance().currentLevel, UserData::Instance().GetCategoryInfo(1)->GetLevelInfo(1).levelId);
  EXPECT_TRUE(UserData::Instance().firstPlaythoughCompleted);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_INGAME));
}

TEST(ScreenRegistry, InterstitialsWaitForLevelFour) {
  GameHarness game;
  game.Start();
  // The preference is the visible trace of the decision: it stays 0 at level 3 and becomes 1 at
  // level 4. Reading with a default of -1 keeps a missing key from passing as 0.
  engine::PlayerPrefs::SetInt("allowShowInter", 0);
  UserData::Instance().currentLevel = 3;
  game.controller().CheckAndShowAds(nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("allowShowInter", -1), 0);
  UserData::Instance().currentLevel = 4;
  game.controller().CheckAndShowAds(nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("allowShowInter", -1), 1);
}

// A module adds a screen by registering it: the controller builds it from
// the registered template and runs the module's hooks, and a screen no
// module registers leaves the current one in place.
TEST(ScreenRegistry, AScreenIsWhatItsModuleRegisters) {
  GameHarness game;
  // Added before Start() so the game can find it. It is a copy of the levels screen under a new
  // name, which gives the controller a valid template to build.
  game.AddContent("Popups/Popup Match.json",
                  testing_support::ReadFile(testing_support::SourceDir() / "assets/Popups/Popup Levels.json"));
  game.Start();
  // Every screen of the game has its module: emptied, the registry holds
  // only what this test puts there.
  ScreenRegistry::Clear();
  int created = 0, shown = 0;
  ScreenRegistry::Register(Brimble::POPUP_PVP, {"Popup Match", false, [&](Brimble&, PopupBase&) { ++created; },
                                                [&](Brimble&, PopupBase&) { ++shown; }, nullptr});
  // A single call makes the screen and shows it, so each of the two hooks must have run exactly
  // once.
  ASSERT_NE(game.controller().ShowPopup(Brimble::POPUP_PVP), nullptr);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_PVP));
  EXPECT_EQ(created, 1);
  EXPECT_EQ(shown, 1);

  testing_support::LogCapture log;
  // An unregistered screen gives null and a log line with its id. The lookup has to fail before
  // the current screen is hidden, or the player would be left with none.
  EXPECT_EQ(game.controller().ShowPopup(Brimble::POPUP_RANKING_UP), nullptr);
  EXPECT_TRUE(log.Contains("no module registers screen 10"));
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_PVP)) << "the screen shown stays";
}
