// Captions, their variants, the trivia and the user names, read from tables
// in a scratch resource folder in the language of the device.
#include <map>
#include <string>

#include "ContentFixture.h"
#include "engine/platform/Application.h"
#include "game/content/CLangManager.h"
#include "game/helpers/Numbers.h"

namespace {

using content_test::ContentTest;

// Key, then US, China, German, French, Portuguese, Russia, Spanish.
constexpr const char* LANGUAGES =
    "Key\tUS\tChina\tGerman\tFrench\tPortuguese\tRussia\tSpanish\n"
    "TXT_PLAY\tPlay\t开始\tSpielen\tJouer\tJogar\tИграть\tJugar\n"
    "TXT_STAR_2\tGood\\nNice\tGood\\nNice\tGood\\nNice\tGood\\nNice\tGood\\nNice\tGood\\nNice\tGood\\nNice\n"
    "TXT_QUOTED\t\"Say \"hi\"\"\t\t\t\t\t\t\n"
    "TXT_SHORT\tOnly US\n";

// Writes the captions and a master table of three levels for each test. On then picks the device
// language and hands out a caption manager that reads them.
class Texts : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Write("ContentText", LANGUAGES);
    Write("Categories/Cat0000", content_test::MasterTable(3));
    // Drops an instance built earlier, which could still hold other captions.
    CLangManager::ResetInstance();
  }
  void TearDown() override {
    engine::Application::SetLanguageOverride("");
    // The instance outlives the test object, so without this a later test could get these
    // captions.
    CLangManager::ResetInstance();
    ContentTest::TearDown();
  }
  // The catalogue and the table as they are read on a device in `language`.
  CLangManager& On(const char* language) {
    EXPECT_TRUE(engine::Application::SetLanguageOverride(language));
    // Dropped after the language is set, so that the next use of each reads its tables in that
    // language. A reference from an earlier call must not be used past this point.
    DataManager::ResetInstance();
    CLangManager::ResetInstance();
    return CLangManager::Instance();
  }
};

TEST_F(Texts, EachDeviceLanguageReadsItsColumn) {
  // The device and the table may name a language differently, as with Russian and Russia. One
  // without a column falls back to US.
  const std::map<std::string, std::string> expected = {
      {"English", "Play"},
      {"Chinese", "开始"},
      {"German", "Spielen"},
      {"French", "Jouer"},
      {"Portuguese", "Jogar"},
      {"Russian", "Играть"},
      {"Spanish", "Jugar"},
      {"Italian", "Play"},  // no column of its own
      {"ChineseTraditional", "Play"},
  };
  for (const auto& [language, text] : expected) EXPECT_EQ(On(language.c_str()).GetText("TXT_PLAY"), text) << language;
}

TEST_F(Texts, MissingKeysShortRowsAndQuotes) {
  testing_support::LogCapture log;
  CLangManager& english = On("English");
  EXPECT_EQ(english.GetText("TXT_NOT_THERE"), "TXT_NOT_THERE");
  EXPECT_EQ(english.GetText("TXT_QUOTED"), "Say hi");
  EXPECT_EQ(english.GetText("TXT_SHORT"), "Only US");
  CLangManager& russian = On("Russian");
  // The row ends after its US cell, so there is no Russian text and the key is shown.
  EXPECT_EQ(russian.GetText("TXT_SHORT"), "TXT_SHORT");
  russian.GetText("TXT_SHORT");
  int lines = 0;
  // Each matching line adds 1. Two reads of the same short row must leave a single line.
  for (const auto& line : log.lines()) lines += line.find("the row of TXT_SHORT") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one log line names the table and the row";
}

TEST_F(Texts, VariantsAreDrawnWithEqualChance) {
  On("English");
  MyUtils::SeedRandom(7);
  std::map<std::string, int> drawn;
  // The caption holds two variants split at the line break. Each is expected 1000 times with a
  // standard deviation of about 22, so the margin of 100 is wide.
  for (int i = 0; i < 2000; ++i) ++drawn[DataManager::Instance().GetTextByStar(2)];
  // Checked before the lookups below, since operator[] would add a missing variant with a count of
  // 0.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NEAR(drawn["Good"], 1000, 100);
  EXPECT_NEAR(drawn["Nice"], 1000, 100);
  EXPECT_EQ(DataManager::Instance().GetTextByStar(1), "TXT_STAR_1") << "a missing caption shows its key";
}

TEST_F(Texts, TriviaInChinaDescriptionsElsewhere) {
  // The id is cell 0 and the trivia cell 3. Id 9 is outside the master table of three levels.
  Write("TriviaText_China", "skipped first line\nheader\n1\tx\tx\t茶起源于中国\tCup\n9\tx\tx\ttoo far\tFar\n");
  const LevelData level = *DataManager::Instance().GetDataLevel(0, 1);  // a copy: the catalogue is read anew below
  On("English");
  EXPECT_EQ(DataManager::Instance().GetTrivia(level), "A cup\nof tea");
  // Opened before the catalogue is rebuilt, so that messages from reading the tables are caught
  // too.
  testing_support::LogCapture log;
  On("Chinese");
  EXPECT_EQ(DataManager::Instance().GetTrivia(level), "茶起源于中国");
  EXPECT_TRUE(log.Contains("TriviaText_China: row 3 has id 9 outside the table")) << "the row is named";
  LevelData unknown = level;
  // Trivia goes by realID, and 2 has no row in the trivia table, so the description is used.
  unknown.realID = 2;
  EXPECT_EQ(DataManager::Instance().GetTrivia(unknown), unknown.description);
}

TEST_F(Texts, UserNamesInTableOrder) {
  Write("ListUserName", "Name\nKiwi\n\"Mo\"\nZed\n");
  // The next Instance() has to read the file just written. Its title line is not a name, and the
  // quotes around Mo go.
  DataManager::ResetInstance();
  EXPECT_EQ(DataManager::Instance().listUserName, (std::vector<std::string>{"Kiwi", "Mo", "Zed"}));
}

}  // namespace
