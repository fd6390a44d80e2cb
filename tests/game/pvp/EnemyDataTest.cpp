// Bots: their ids, their counters scaled from the player's, and the pour
// they record for a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/io/Resources.h"
#include "engine/sprite/Texture.h"
#include "game/content/DataManager.h"
#include "game/helpers/Numbers.h"
#include "game/pvp/EnemyData.h"
#include "game/record/UserData.h"
#include "game/shell/AvatarText.h"
#include "game/shell/Brimble.h"
#include "testing/game/MatchFixture.h"

namespace {

// Exercises generated bots on a started game: their identity, avatar, counters and recorded pours.
// The fixture seeds the random numbers before the game starts, so the draws repeat from run to
// run, and selects category 0, from which the pour test also takes its level. Tests of chance
// create many bots and judge extremes or frequencies; the others check bots against the name table
// held by DataManager.
class EnemyDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MyUtils::SeedRandom(17);
    run.Start();
    UserData::Instance().currentCategory = 0;
  }
  match_fixture::MatchGame run;
};

}  // namespace

TEST_F(EnemyDataTest, ABotIsKnownByItsPrefix) {
  EnemyData bot;
  EXPECT_EQ(bot.id, "Bot " + bot.displayName);
  EXPECT_EQ(bot.userName, bot.displayName);
  EXPECT_GE(DataManager::Instance().GetBotIndex(bot.displayName), 0);
  struct Case {
    const char* id;
    bool bot;
  };
  // The prefix has to stand at the very start and in this exact case, and "Bot" with nothing after
  // it does not count.
  for (const Case c : {Case{"Bot LunaStar", true}, Case{"user123", false}, Case{"bot LunaStar", false},
                       Case{"xBot LunaStar", false}, Case{"Bot", false}}) {
    EXPECT_EQ(EnemyData::CheckIsBot(c.id), c.bot) << c.id;
  }
}

TEST_F(EnemyDataTest, TheFirstBotWearsTheFirstAvatar) {
  // Every draw is the first name when the table holds only it.
  DataManager& data = DataManager::Instance();
  data.listUserName.resize(1);
  EnemyData bot;
  EXPECT_EQ(bot.displayName, data.listUserName[0]);
  auto expected = engine::Resources::Load<engine::Texture>("flag/avatar_001");
  ASSERT_NE(expected, nullptr);
  std::shared_ptr<engine::Texture> shown = AvatarPictureOf(bot.avatarBase64(), "bot");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width(), expected->width());
  // JPEG keeps the picture's colours within a few steps.
  const engine::Color a = shown->GetPixel(64, 64), b = expected->GetPixel(64, 64);
  EXPECT_NEAR(a.r, b.r, 0.06f);
  EXPECT_NEAR(a.g, b.g, 0.06f);
  EXPECT_NEAR(a.b, b.b, 0.06f);
}

TEST_F(EnemyDataTest, ARandomAvatarNamesItsBot) {
  for (int i = 0; i < 20; ++i) {
    std::string name;
    // The name is filled in by the call, and looking up the avatar by that name must give the very
    // same text.
    const std::string avatar = Brimble::GetRandomAvatarBase64(name);
    EXPECT_GE(DataManager::Instance().GetBotIndex(name), 0) << name;
    EXPECT_FALSE(avatar.empty());
    EXPECT_EQ(avatar, Brimble::GetBotAvatarBase64(name));
  }
  EXPECT_EQ(Brimble::GetBotAvatarBase64("Nobody In The Table"), "");
}

TEST_F(EnemyDataTest, EveryNameOfTheTableHasItsPicture) {
  DataManager& data = DataManager::Instance();
  ASSERT_GT(data.GetNumBot(), 0);
  for (int i = 0; i < data.GetNumBot(); ++i) {
    EXPECT_NE(AvatarPictureOf(Brimble::GetBotAvatarBase64(data.GetBotName(i)), "bot"), nullptr) << data.GetBotName(i);
  }
}

TEST_F(EnemyDataTest, ABotWhoseNameLeftTheTableHasNoAvatar) {
  EnemyData bot;
  // The avatar is expected to follow the current name: a text stored earlier must not be returned
  // once the name has no entry in the table.
  bot._avatarBase64 = "stored";
  bot.displayName = "Nobody In The Table";
  EXPECT_EQ(bot.avatarBase64(), "");
}

TEST_F(EnemyDataTest, BotCountersAreScaledDownFromThePlayers) {
  struct Case {
    int won, lost;
    int maxBotWon, maxBotLost;  // inclusive
  };
  // The expected maxima fit a draw below won / 100 and lost / 10 in whole numbers: 250 wins allow
  // 0 or 1, 37 losses allow 0 to 2, while 99 and 9 leave only 0.
  for (const Case c : {Case{0, 0, 0, 0}, Case{99, 9, 0, 0}, Case{250, 37, 1, 2}}) {
    UserData::Instance().pvpWon = c.won;
    UserData::Instance().pvpLost = c.lost;
    int seenWon = 0, seenLost = 0;
    // The maxima are compared for equality below, so there must be enough draws for the highest
    // value to turn up at least once.
    for (int i = 0; i < 200; ++i) {
      EnemyData bot;
      EXPECT_GE(bot.pvpWon, 0);
      EXPECT_GE(bot.pvpLost, 0);
      seenWon = std::max(seenWon, bot.pvpWon);
      seenLost = std::max(seenLost, bot.pvpLost);
    }
    EXPECT_EQ(seenWon, c.maxBotWon) << c.won << " wins";
    EXPECT_EQ(seenLost, c.maxBotLost) << c.lost << " losses";
  }
}

// For a level perfect after p seconds: a delay of 3p, and a hold of p, of
// p + 0.5 in one draw of a hundred, or up to 0.1 short in two.
TEST_F(EnemyDataTest, TheRecordedPourWaitsThreePerfectTimesAndHoldsAboutOne) {
  const float p = DataManager::Instance().GetDataLevel(0, 1)->minPerfetTime;
  ASSERT_GT(p, 0);
  int exact = 0, longer = 0, shorter = 0;
  constexpr int DRAWS = 3000;
  for (int i = 0; i < DRAWS; ++i) {
    EnemyData bot;
    bot.InitBotData({1});
    ASSERT_EQ(bot.listRecord.size(), 2u);
    EXPECT_FLOAT_EQ(bot.listRecord[0], 3 * p);
    const float hold = bot.listRecord[1];
    // Exact comparison is intended: an unchanged hold is the same float as p, and anything that
    // matches neither sum must fall in the shortened range.
    if (hold == p) {
      ++exact;
    } else if (hold == p + 0.5f) {
      ++longer;
    } else {
      // The small extra allowance absorbs float rounding at the lower edge of the range.
      EXPECT_GE(hold, p - 0.1f - 1e-6f);
      EXPECT_LT(hold, p);
      ++shorter;
    }
  }
  // Of 3000 draws this accepts 2910 give or take 45 exact holds, 30 give or take 24 longer ones
  // and 60 give or take 30 shorter ones.
  EXPECT_NEAR(exact, DRAWS * 0.97, DRAWS * 0.015);
  EXPECT_NEAR(longer, DRAWS * 0.01, DRAWS * 0.008);
  EXPECT_NEAR(shorter, DRAWS * 0.02, DRAWS * 0.01);
}

TEST_F(EnemyDataTest, TheRecordsTextReadsBackAndBadTextIsRefused) {
  EnemyData bot;
  bot.InitBotData({1, 2, 3, 4, 5});
  // Each level adds two numbers, its delay and then its hold, so five levels make ten.
  ASSERT_EQ(bot.listRecord.size(), 10u);
  EXPECT_EQ(std::count(bot.Record().begin(), bot.Record().end(), '_'), 9);
  const std::vector<float> drawn = bot.listRecord;
  // The text has to outlive the numbers, because the next step reads the list back from it.
  bot.listRecord.clear();
  ASSERT_TRUE(bot.SetRecords(bot.Record()));
  EXPECT_EQ(bot.listRecord, drawn);
  // In turn: no text, an empty field, a letter, a trailing separator and a decimal comma. A
  // refusal must leave the whole earlier list in place, not a partly read one.
  for (const char* bad : {"", "1.5__2", "1.5_x", "1.5_2_", "1,5_2"}) {
    EXPECT_FALSE(bot.SetRecords(bad)) << bad;
    EXPECT_EQ(bot.listRecord, drawn) << "kept after \"" << bad << "\"";
  }
}
