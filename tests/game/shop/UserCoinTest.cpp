/*
 * Checks a coin counter that shows the total held in UserData: at once when it is enabled, by
 * counting over two seconds when the total changes later, and without a count when UpdateRender is
 * called. The total is shared state, so the tests start a harness, set the total, step frames and
 * then compare the caption with the counter's own coin value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/record/UserData.h"
#include "game/shop/UserCoin.h"
#include "testing/game/GameHarness.h"

using testing_support::GameHarness;

namespace {

UserCoin* MakeCounter() {
  engine::GameObject* root = engine::GameObject::Create("Counter");
  // The root stays inactive while it is built, so the counter is first enabled when its caption
  // and icon already exist.
  root->SetActive(false);
  root->AddComponent<engine::RectTransform>();
  engine::GameObject* caption = engine::GameObject::Create("Caption", root);
  caption->AddComponent<engine::RectTransform>();
  caption->AddComponent<engine::Text>();
  engine::GameObject* icon = engine::GameObject::Create("Icon", root);
  icon->AddComponent<engine::RectTransform>();
  icon->AddComponent<engine::Image>();
  auto* counter = root->AddComponent<UserCoin>();
  root->SetActive(true);
  return counter;
}

int Shown(const UserCoin& counter) { return std::stoi(counter.caption->text()); }

}  // namespace

TEST(UserCoin, ShowsTheTotalAtOnceWhenEnabled) {
  GameHarness game;
  game.Start();
  UserData::Instance().totalCoin = 75;
  UserCoin* counter = MakeCounter();
  EXPECT_EQ(Shown(*counter), 75);
  EXPECT_EQ(counter->coin, 75);
}

TEST(UserCoin, CountsToANewTotalOverTwoSeconds) {
  GameHarness game;
  game.Start();
  UserData& user = UserData::Instance();
  user.totalCoin = 100;
  UserCoin* counter = MakeCounter();
  user.totalCoin = 160;
  game.Frames(1);  // the change is seen
  game.Frames(60);
  EXPECT_EQ(Shown(*counter), 130) << "half way after one second";
  // coin keeps the old total until the count ends: it is still 100 while the caption reads 100 +
  // 60 / 2 = 130.
  EXPECT_EQ(counter->coin, 100);
  game.Frames(57);
  EXPECT_EQ(Shown(*counter), 159);
  game.Frames(4);
  EXPECT_EQ(Shown(*counter), 160);
  EXPECT_EQ(counter->coin, 160);
}

TEST(UserCoin, UpdateRenderSkipsTheCount) {
  GameHarness game;
  game.Start();
  UserData& user = UserData::Instance();
  UserCoin* counter = MakeCounter();
  user.totalCoin = 500;
  counter->UpdateRender();
  EXPECT_EQ(Shown(*counter), 500);
  game.Frames(10);
  EXPECT_EQ(Shown(*counter), 500);
}
