// The hand shop's draw as a player meets it: paying, the highlight run that
// slows down and stops on the won skin, the blink and the success pop-up,
// and the not-enough pop-up when coins are short.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HandShopFixture.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/delivery/ResourceManager.h"
#include "game/record/RecordFile.h"
#include "game/stage/FaucetItem.h"
#include "testing/TestSupport.h"
#include "testing/game/Words.h"

using testing_support::GameHarness;
using namespace hand_shop;

namespace {

// The shop logs this line for each step of the highlight. The tests count such lines and read the
// skin's number after "cur: ", so they depend on the wording of the log.
constexpr const char* STEP_LINE = "IEDoRandom => handID: ";

// The record as the save file holds it.
std::unique_ptr<UserData> Saved() {
  // A gtest ASSERT cannot be used in a function that returns a value, so a failed load is only
  // recorded here and the caller has to check for null.
  std::unique_ptr<UserData> saved;
  EXPECT_EQ(MyUtils::LoadFromFile(saved, UserData::SAVED_FN), MyUtils::RecordLoad::Loaded);
  return saved;
}

std::string WithNumber(const char* key, int n) {
  // The text has to contain "{n}": without it find() gives npos and replace() throws
  // std::out_of_range. Only the first "{n}" is filled in.
  std::string text = CLangManager::Instance().GetText(key);
  text.replace(text.find("{n}"), 3, std::to_string(n));
  return text;
}

int CountLines(const testing_support::LogCapture& log, std::string_view fragment) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  }));
}

bool Owns(int id) { return UserData::Instance().ListUnlockedHand()[static_cast<size_t>(id)]; }

}  // namespace

TEST(HandShopDraw, APaidDrawRunsOverTheLockedSkinsSlowerEachStepAndUnlocksTheOneItStopsOn) {
  GameHarness game;
  // The owned skins 0, 2 and 5 lie between locked ones, so a highlight that failed to skip them
  // would be noticed. The record is prepared before the game starts.
  OwnAllBut({1, 3, 4, 6, 7, 8, 9, 10, 11});  // 0, 2 and 5 owned
  PopupShopHand* shop = Open(game, 60);
  ASSERT_NE(shop, nullptr);
  testing_support::LogCapture log;
  ASSERT_TRUE(game.Tap(PathIn("Buttons/Random")));
  EXPECT_EQ(UserData::Instance().totalCoin, 0) << "the draw pays in the frame of the tap";

  // Frames counted from the tap's, which is frame 1: the tap itself comes
  // before it, at frame 0's time, and takes the first step.
  std::vector<int> stepFrames;
  // -1 means not seen yet, both for the step and for the unlock, because 0 is a valid skin id and
  // a valid frame.
  int lastStep = -1, unlockFrame = -1, frame = 0;
  bool blinkShowedLock = false, blinkHidLock = false;
  // `seen` counts the log lines already read, so a step is stamped once, with the frame after
  // which its line first appeared.
  size_t seen = 0;
  auto readSteps = [&](int at) {
    for (; seen < log.lines().size(); ++seen) {
      const std::string& line = log.lines()[seen];
      if (line.find(STEP_LINE) == std::string::npos) continue;
      stepFrames.push_back(at);
      // The 5 skips the characters of "cur: ", and stoi stops at the first character that is not a
      // digit.
      lastStep = std::stoi(line.substr(line.find("cur: ") + 5));
    }
  };
  readSteps(0);  // the tap's frame takes no step of its own: the first wait is longer
  // The tap's own frame was number 1, so the first pass runs and stamps frame 2. The limit of 400
  // ends the loop if the pop-up never comes, and the checks after it then report what is missing.
  for (frame = 1; !Shown(shop->listPopup[PopupShopHand::POPUP_BUY_SUCCESSFUL]) && frame < 400;) {
    game.Frames(1);
    readSteps(++frame);
    for (int owned : {2, 5}) EXPECT_EQ(StateOf(*shop, owned), ShopHandItem::ANIM_UNLOCK) << "frame " << frame;
    // While the highlight runs, the skin under it is still locked. The first frame in which that
    // skin is owned is therefore the end of the run, and it is noted once.
    if (lastStep >= 0 && unlockFrame < 0 && Owns(lastStep)) unlockFrame = frame;
    // The conditional picks which of the two flags to set: a frame with the lock in view sets
    // blinkShowedLock, one without it sets blinkHidLock. A blink needs both.
    if (unlockFrame >= 0) (ShowsLock(*shop, lastStep) ? blinkShowedLock : blinkHidLock) = true;
  }

  ASSERT_GE(stepFrames.size(), 2u);
  // At 60 frames a second 0.05 s is 3 frames.
  EXPECT_EQ(stepFrames[1] - stepFrames[0], 3) << "the first step waits 0.05 s";
  // Each wait is compared with the one before it, which takes three steps, so k starts at 2. Equal
  // waits pass because times are rounded to whole frames: steps at 0, 3, 6 and 10 give waits of 3,
  // 3 and 4.
  for (size_t k = 2; k < stepFrames.size(); ++k) {
    EXPECT_GE(stepFrames[k] - stepFrames[k - 1], stepFrames[k - 1] - stepFrames[k - 2]) << "step " << k;
  }
  EXPECT_GT(stepFrames.back() - stepFrames[stepFrames.size() - 2], 3) << "the last steps are slower";
  EXPECT_GE(stepFrames.back(), 2 * 60) << "the run lasts at least two seconds";
  ASSERT_GE(unlockFrame, 0) << "the skin the highlight stopped on is owned";
  EXPECT_TRUE(blinkShowedLock && blinkHidLock) << "the won tile blinks";
  EXPECT_EQ(frame - unlockFrame, 60) << "the success pop-up follows a second of blinking";

  const int won = lastStep;
  EXPECT_EQ(shop->newHandID, won);
  EXPECT_EQ(StateOf(*shop, won), ShopHandItem::ANIM_UNLOCK);
  EXPECT_FALSE(ShowsLock(*shop, won));
  CLangManager& lang = CLangManager::Instance();
  // The text keys count skins from one and the ids from zero, so skin 7 is named by
  // TXT_SHOP_HAND_ITEM_8.
  EXPECT_EQ(shop->congraText->text(), lang.GetText("TXT_SHOP_HAND_SUCCESS") + " " +
                                          lang.GetText("TXT_SHOP_HAND_ITEM_" + std::to_string(won + 1)));
  EXPECT_EQ(shop->skinResult->sprite(), ResourceManager::Load<engine::Sprite>(FaucetItem::TemplatePath(won)));
  // Payment and unlock are both looked up in the file, so a prize kept only in memory would fail
  // here.
  std::unique_ptr<UserData> saved = Saved();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->totalCoin, 0);
  EXPECT_TRUE(saved->ListUnlockedHand()[static_cast<size_t>(won)]);
}

struct ShortCase {
  const char* name;
  int coins;
  // The price of 60 less the coins held.
  int missing;
  // The missing coins divided by the 20 a video pays, rounded up: 45 missing coins take 3 videos,
  // and a single one still takes a whole video.
  int videos;
};

class HandShopShortOfCoins : public ::testing::TestWithParam<ShortCase> {};

TEST_P(HandShopShortOfCoins, TheNotEnoughPopUpCountsTheCoinsAndVideosMissing) {
  const ShortCase& c = GetParam();
  GameHarness game;
  PopupShopHand* shop = Open(game, c.coins);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(game.Tap(PathIn("Buttons/Random")));
  ASSERT_TRUE(Shown(shop->listPopup[PopupShopHand::POPUP_NOT_ENOUGH]));
  EXPECT_EQ(shop->listNEText[0]->text(), WithNumber("TXT_SHOP_HAND_ENOUGH_1", c.missing));
  EXPECT_EQ(shop->listNEText[1]->text(), WithNumber("TXT_SHOP_HAND_ENOUGH_2", c.videos));
  EXPECT_EQ(shop->listNEText[2]->text(), CLangManager::Instance().GetText("TXT_SHOP_HAND_ENOUGH_3"));
  for (const auto& text : shop->listNEText) EXPECT_EQ(testing_support::WhyNotFitting(*text), "") << text->text();
  // Five seconds are enough for a draw started by mistake to take coins or unlock something.
  game.Seconds(5);
  EXPECT_EQ(UserData::Instance().totalCoin, c.coins) << "nothing is paid";
  // The loop starts at 1 because skin 0 is owned from the start.
  for (int id = 1; id < 12; ++id) EXPECT_FALSE(Owns(id)) << id;
  ASSERT_TRUE(game.Tap(PathIn("NotEnough/Panel/Close")));
  EXPECT_FALSE(Shown(shop->listPopup[PopupShopHand::POPUP_NOT_ENOUGH]));
}

// The lambda turns the case's name into the end of the test's name, so it may hold letters, digits
// and underscores only and must differ between cases.
INSTANTIATE_TEST_SUITE_P(Prices, HandShopShortOfCoins,
                         ::testing::Values(ShortCase{"OneCoinShort", 59, 1, 1}, ShortCase{"Fifteen", 15, 45, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A draw pays at its start and unlocks at its end, so while it runs neither
// the draw button nor the back key does anything.
TEST(HandShopDraw, TheLastLockedSkinIsUnlockedAtOnceAndBlinksForASecond) {
  GameHarness game;
  OwnAllBut({7});
  // 120 coins would pay for two draws, so a second tap that got through would show as a total of 0
  // and could not hide behind a lack of coins.
  PopupShopHand* shop = Open(game, 120);
  ASSERT_NE(shop, nullptr);
  testing_support::LogCapture log;
  ASSERT_TRUE(game.Tap(PathIn("Buttons/Random")));
  // With one locked skin there is nothing to choose between, so the unlock does not wait for a
  // highlight run.
  EXPECT_TRUE(Owns(7)) << "at the tap";
  EXPECT_EQ(UserData::Instance().totalCoin, 60);
  game.BackKey();
  ASSERT_TRUE(game.Tap(PathIn("Buttons/Random")));
  EXPECT_EQ(UserData::Instance().totalCoin, 60) << "paid once";
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_SHOP_HAND));
  // The tap comes at frame 0's time and runs frame 1; the back key and the
  // second tap take three more, and the blink ends at frame 60.
  game.Frames(55);
  // One frame for the tap, three for the key and the second tap and 55 here make 59, the last
  // frame before the pop-up.
  EXPECT_FALSE(Shown(shop->listPopup[PopupShopHand::POPUP_BUY_SUCCESSFUL])) << "still blinking";
  game.Frames(1);
  EXPECT_TRUE(Shown(shop->listPopup[PopupShopHand::POPUP_BUY_SUCCESSFUL]));
  EXPECT_EQ(CountLines(log, STEP_LINE), 0) << "no highlight run";
  EXPECT_EQ(shop->newHandID, 7);
  EXPECT_EQ(StateOf(*shop, 7), ShopHandItem::ANIM_UNLOCK);
  EXPECT_EQ(UserData::Instance().totalCoin, 60);
}

TEST(HandShopDraw, WithEverySkinOwnedTheDrawButtonTakesNoCoins) {
  GameHarness game;
  // An empty list leaves all twelve skins owned, so there is nothing left to win.
  OwnAllBut({});
  PopupShopHand* shop = Open(game, 100);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(game.Tap(PathIn("Buttons/Random")));
  // The wait is long enough for a whole draw, so a payment or a pop-up that came late would be
  // caught too.
  game.Seconds(6);
  EXPECT_EQ(UserData::Instance().totalCoin, 100);
  for (const auto& popup : shop->listPopup) EXPECT_FALSE(Shown(popup));
}

TEST(HandShopDraw, TheWonSkinIsTheFaucetOfTheNextLevel) {
  GameHarness game;
  // With a single locked skin the prize is known in advance, and 1.1 s is enough to get past its
  // second of blinking.
  OwnAllBut({7});
  PopupShopHand* shop = Open(game, 60);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(game.Tap(PathIn("Buttons/Random")));
  game.Seconds(1.1f);
  ASSERT_TRUE(game.Tap(PathIn("BuySuccessful/Panel/Use")));
  game.Frames(2);
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_INGAME));
  EXPECT_EQ(UserData::Instance().CurrentHandSkin(), 7);
  engine::GameObject* container = game.session()->faucetContainer.Get();
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->childCount(), 1);
  // The picture's name carries the skin's id in three digits, so skin 7 is Faucet_007.
  EXPECT_EQ(container->GetChild(0)->GetComponent<engine::Image>()->sprite(),
            ResourceManager::Load<engine::Sprite>("Faucets/Faucet_007"));
}

TEST(HandShopDraw, AnOwnedSkinWithoutAFaucetGetsSkinZerosWithOneLogLine) {
  GameHarness game;
  pour_fixture::AddContent(game);
  pour_fixture::SkipDailyReward();
  // Id 40 has a slot in the record but lies beyond the twelve skins of the default shop, and there
  // is no picture for it.
  UserData::Instance().ListUnlockedHand()[40] = true;
  UserData::Instance().SetCurrentHandSkin(40);
  game.Start();
  // The capture begins after the start, so the count below covers the loading of the level and
  // nothing before it.
  testing_support::LogCapture log;
  pour_fixture::StartLevel(game, 1);
  engine::GameObject* container = game.session()->faucetContainer.Get();
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->childCount(), 1);
  EXPECT_EQ(container->GetChild(0)->GetComponent<engine::Image>()->sprite(),
            ResourceManager::Load<engine::Sprite>("Faucets/Faucet_000"));
  // One line for the missing picture also means that the fallback is not tried and logged again in
  // later frames of the level's start.
  EXPECT_EQ(CountLines(log, "Faucet_040"), 1);
}
