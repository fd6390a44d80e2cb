// A newer catalogue reaching a running game: offered on the main menu,
// downloaded under the bar, imported, and the level tables read again.
#include <gtest/gtest.h>

#include "ContentServer.h"
#include "DeliveryTesting.h"
#include "WorldTimeService.h"
#include "engine/core/SceneManager.h"
#include "engine/io/BundleCache.h"
#include "engine/io/BundleTesting.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/GameSetup.h"
#include "game/content/DataManager.h"
#include "game/delivery/ResourceManager.h"
#include "game/delivery/UILoading.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupBase.h"
#include "testing/LocalHttpServer.h"
#include "testing/game/GameHarness.h"

namespace {

using delivery_testing::ContentServer;
using delivery_testing::FramesUntil;

// The button that accepts the offered update, by its path in the scene. One test taps it; the
// others pass true to SetCatalogueSource or never get as far as an offer.
constexpr const char* PROMPT_YES = "Loading/Canvas/PromptUpdate/Panel/Yes";
constexpr int CHAPTER = 1;
// Has to stay below the shipped number of levels, or a replaced table could not be told from the
// shipped one by its count.
constexpr int LEVELS_IN_UPDATE = 3;

// The shipped chapter's table cut down to its first levels: its three
// heading lines and the row of level 0, which is no level, come first.
std::string ShortChapterTable() {
  std::string shipped = testing_support::ReadFile(testing_support::SourceDir() / "assets/Categories/Cat0001.tsv");
  std::string table;
  int lines = 0;
  // Copies whole lines up to the limit of 4 + 3 = 7: three headings, the row of level 0 and the
  // rows of levels 1 to 3.
  for (std::size_t start = 0; start < shipped.size() && lines < 4 + LEVELS_IN_UPDATE;) {
    std::size_t end = shipped.find('\n', start);
    table += shipped.substr(start, end - start) + "\n";
    start = end + 1;
    ++lines;
  }
  return table;
}

// Each test gets a web host with one update on it and a game that has not opened a scene yet. A
// test first names its catalogue with SetCatalogueSource and then loads the splash, because the
// look for an update happens on the way to the menu.
class ContentUpdateTest : public ::testing::Test {
 protected:
  ContentUpdateTest() {
    // The file inside has the path of the shipped table, which is what makes it a replacement and
    // not an addition.
    bundle = bundle_testing::BuildBundle("levels", {{"Categories/Cat0001.tsv", ShortChapterTable()}});
    // The record is worked out from the same bytes that are served, so its hash and size match the
    // download until a test changes them.
    record = server.ServeBundle("levels", bundle);
    catalogueUrl = server.Serve("catalog.json", AssetBundleSettings::ToJson({record}));
  }
  // The source is set through a static call and so outlasts this fixture's game. Resetting it
  // keeps the next test from starting with the address of a host that is gone.
  ~ContentUpdateTest() override { UILoading::SetCatalogueSource("", false); }

  // From the splash to the main menu, the update looked for on the way.
  void StartGame() {
    game.world().scenes().LoadScene(SPLASH_SCENE);
    // Both waits must come in this order only for clearer failures: captured log lines stay
    // findable, so a line written early is not missed. A failed ASSERT leaves this helper, not the
    // test that called it.
    ASSERT_TRUE(FramesUntil(game, [] { return Brimble::instance != nullptr; }));
    ASSERT_TRUE(FramesUntil(game, [this] { return log.Contains("Checking new asset bundles available"); }));
  }

  bool MenuShowing() const {
    // Polled from the first frames on, when neither the shell nor its menu need exist yet; both
    // cases count as not showing.
    if (!Brimble::instance) return false;
    PopupBase* menu = game.Screen(Brimble::POPUP_MAIN_MENU);
    return menu && menu->isActiveAndEnabled();
  }

  // Members are destroyed in reverse order, so the host, declared first, outlives the game that
  // sends it requests. The world-time service takes the game's world and must follow the game.
  ContentServer server;
  std::string bundle;
  AssetBundleSettings record;
  std::string catalogueUrl;
  testing_support::GameHarness game;
  // Online is what the world-time service says; the update step needs it.
  delivery_testing::WorldTimeService worldTime{game.world()};
  testing_support::LogCapture log;
};

TEST_F(ContentUpdateTest, AcceptedUpdateReplacesALevelTableInTheRunningGame) {
  // With true the update goes ahead without a tap on the prompt.
  UILoading::SetCatalogueSource(catalogueUrl, true);
  StartGame();
  // Read as soon as the check for updates has been logged and before another frame runs, so it is
  // still the count of the shipped table.
  const int shippedLevels = DataManager::Instance().GetTotalLevel(CHAPTER);
  ASSERT_GT(shippedLevels, LEVELS_IN_UPDATE);

  ASSERT_TRUE(FramesUntil(game, [this] { return log.Contains("Update new asset bundles success."); }));
  EXPECT_EQ(DataManager::Instance().GetTotalLevel(CHAPTER), LEVELS_IN_UPDATE);
  EXPECT_TRUE(ResourceManager::instance->loaded);
  // The whole catalogue text is compared, as this is what the next start reads to decide which
  // bundles to open.
  EXPECT_EQ(engine::PlayerPrefs::GetString(ResourceManager::instance->key_cache_user_pref),
            AssetBundleSettings::ToJson({record}));
  game.Seconds(1);
  EXPECT_TRUE(MenuShowing());
  EXPECT_TRUE(log.Contains("Asset bundle load success"));
}

// Once a version of a bundle is in use the cache keeps no other version of
// it: at the start the stored catalogue's, after an update the update's.
// Bundles of other names stay.
TEST_F(ContentUpdateTest, TheCacheKeepsNoOtherVersionOfABundleInUse) {
  const std::filesystem::path cache = game.dataDir() / "AssetBundles";
  const engine::BundleCache bundleCache(cache);
  // Puts a bundle into the cache as an earlier download would have. The version is the MD5 of the
  // file's bytes, and its folder is named by that hash in hexadecimal.
  auto cached = [&](const std::string& file) {
    const engine::Hash128 version = engine::Md5::Of(file);
    EXPECT_TRUE(bundleCache.Import(file, version, file.size()).bundle);
    return cache / version.ToHex();
  };
  // Two versions of the bundle "levels" with different contents, hence different hashes and
  // folders, and one bundle of another name that the clean-up has to pass over.
  const std::filesystem::path oldest =
      cached(bundle_testing::BuildBundle("levels", {{"Categories/Cat0001.tsv", "oldest"}}));
  const std::string older = bundle_testing::BuildBundle("levels", {{"Categories/Cat0001.tsv", "older"}});
  const std::filesystem::path olderFolder = cached(older);
  const std::filesystem::path other = cached(bundle_testing::BuildBundle("pictures", {{"Pictures.txt", "p"}}));
  // Hash and size are replaced and the address is left alone: the older version is already in the
  // cache, so it opens without a request.
  AssetBundleSettings olderRecord = record;
  olderRecord.android_128 = engine::Md5::Of(older).ToHex();
  olderRecord.android_size = std::to_string(older.size());
  // The key is written out because no ResourceManager exists before the first scene is loaded. It
  // has to equal the manager's key_cache_user_pref, or the game would start without a stored
  // catalogue.
  engine::PlayerPrefs::SetString("asset_bundle_settings", AssetBundleSettings::ToJson({olderRecord}));

  UILoading::SetCatalogueSource(catalogueUrl, true);
  StartGame();
  // Of the three folders one goes at the start: "older" is in use through the stored catalogue,
  // and "pictures" is no version of "levels". Hence the count of 1 in the log.
  EXPECT_FALSE(std::filesystem::exists(oldest));
  EXPECT_TRUE(std::filesystem::is_directory(olderFolder)) << "in use until the update is";
  EXPECT_TRUE(log.Contains("Removed 1 older asset bundle version(s)"));

  ASSERT_TRUE(FramesUntil(game, [this] { return log.Contains("Update new asset bundles success."); }));
  // The older version may go only now that the update has taken its place; before that, a failed
  // download would have left the game with nothing to fall back on but its shipped tables.
  EXPECT_FALSE(std::filesystem::exists(olderFolder));
  EXPECT_TRUE(std::filesystem::is_directory(cache / record.android_128));
  EXPECT_TRUE(std::filesystem::is_directory(other)) << "not a version of a bundle in use";
  EXPECT_EQ(DataManager::Instance().GetTotalLevel(CHAPTER), LEVELS_IN_UPDATE);
}

TEST_F(ContentUpdateTest, TheOfferWaitsForTheMainMenuAndForTheAnswer) {
  // With false the update has to be accepted by a tap.
  UILoading::SetCatalogueSource(catalogueUrl, false);
  StartGame();
  ASSERT_TRUE(FramesUntil(game, [this] { return MenuShowing(); }));
  game.Seconds(1);
  UILoading* loading = UILoading::instance;
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->update_notify_enabled);
  // The size is shown with one decimal, and a bundle of seven table lines rounds down to nothing.
  EXPECT_EQ(loading->text_download_size->text(), "0.0 MB");
  const int shippedLevels = DataManager::Instance().GetTotalLevel(CHAPTER);
  // Time passes with the prompt unanswered, and the level count must not move.
  game.Seconds(2);
  EXPECT_EQ(DataManager::Instance().GetTotalLevel(CHAPTER), shippedLevels) << "downloaded without asking";

  ASSERT_TRUE(game.Tap(PROMPT_YES));
  ASSERT_TRUE(FramesUntil(game, [this] { return log.Contains("Update new asset bundles success."); }));
  EXPECT_EQ(DataManager::Instance().GetTotalLevel(CHAPTER), LEVELS_IN_UPDATE);
}

TEST_F(ContentUpdateTest, AFailedDownloadOffersARetryAndKeepsTheShippedTables) {
  AssetBundleSettings missing = record;
  // Only the address is changed, to a name the host does not serve. The catalogue itself is still
  // accepted, so the failure comes from the bundle's download.
  missing.android = server.Url("gone.zip");
  UILoading::SetCatalogueSource(server.Serve("broken.json", AssetBundleSettings::ToJson({missing})), true);
  StartGame();
  const int shippedLevels = DataManager::Instance().GetTotalLevel(CHAPTER);

  ASSERT_TRUE(FramesUntil(game, [this] { return log.Contains("Updating new asset bundles failed, showing retry"); }));
  game.Seconds(1);
  EXPECT_EQ(DataManager::Instance().GetTotalLevel(CHAPTER), shippedLevels);
  EXPECT_FALSE(ResourceManager::instance->loaded);
  // A catalogue whose download failed must not be stored, or the next start would take it for the
  // one in use.
  EXPECT_EQ(engine::PlayerPrefs::GetString(ResourceManager::instance->key_cache_user_pref), "");

  ASSERT_TRUE(game.Tap("Loading/Canvas/PromptRetry/Panel/No"));
  // Declining the retry ends the update step, and the game goes on to the menu with its shipped
  // resources.
  ASSERT_TRUE(FramesUntil(game, [this] { return log.Contains("Asset bundle load failed. Fallback to resources."); }));
  EXPECT_TRUE(MenuShowing());
}

TEST_F(ContentUpdateTest, OfflineTheUpdateStepEndsAfterItsConnectivityCheck) {
  // Nothing listens on port 1 of this machine.
  UILoading::SetCatalogueSource("http://127.0.0.1:1/catalog.json", true);
  // StartGame is not used here, since it waits for the check for new bundles, which this test
  // expects not to happen.
  game.world().scenes().LoadScene(SPLASH_SCENE);
  ASSERT_TRUE(FramesUntil(game, [this] { return log.Contains(" ONLINE: False"); }));
  ASSERT_TRUE(FramesUntil(game, [this] { return MenuShowing(); }));
  // Leaves time for a late fetch or check to show up in the log before its absence is asserted.
  game.Seconds(2);

  EXPECT_FALSE(log.Contains("Fetching data from database"));
  EXPECT_FALSE(log.Contains("Checking new asset bundles available"));
  EXPECT_EQ(server.requests(), 0);
}

// A bundle's host that takes the request and then sends nothing fails the
// download once it has been silent for the stall time: the loading scene
// offers a retry, and the log says which bundle stalled, once.
TEST_F(ContentUpdateTest, ADownloadWhoseServerStallsFailsAfterTheStallTime) {
  // The handler is set up while the host is still being constructed, so it reaches the host
  // through this pointer. The pointer is captured by reference and filled in below, before the
  // game sends a request.
  const testing_support::LocalHttpServer* host = nullptr;
  const testing_support::LocalHttpServer stalling([&](httplib::Server& http) {
    http.Get("/stalled.zip", [&](const httplib::Request&, httplib::Response&) { host->Hang(); });
  });
  host = &stalling;
  AssetBundleSettings stalled = record;
  stalled.android = stalling.Url("/stalled.zip");
  UILoading::SetCatalogueSource(server.Serve("stalled.json", AssetBundleSettings::ToJson({stalled})), true);
  game.world().scenes().LoadScene(SPLASH_SCENE);
  // Stops at the first frame that has a manager, so that the shorter stall time is set before the
  // bundle's download begins. One second also keeps the failure well within the 20 seconds
  // FramesUntil allows.
  ASSERT_TRUE(FramesUntil(game, [] { return ResourceManager::instance != nullptr; }));
  ResourceManager::instance->download_stall_seconds = 1;

  ASSERT_TRUE(FramesUntil(game, [this] { return log.Contains("Updating new asset bundles failed, showing retry"); }));
  // Counted instead of merely looked for, because a second line for the same bundle would be an
  // error too.
  const auto said = std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
    return line.find("Asset bundle " + stalled.android + " not loaded") != std::string::npos;
  });
  EXPECT_EQ(said, 1);
  EXPECT_TRUE(log.Contains("transferred the last 1 seconds")) << "the stall time is named";
  EXPECT_FALSE(ResourceManager::instance->loaded);
}

// A catalogue past a bound is refused with one line: nothing stored, no
// bundle asked for, nothing offered.
TEST(ContentUpdateBoundsTest, ACatalogueBeyondItsBoundsIsRefusedWithOneLine) {
  using Catalogue = std::string (*)(const AssetBundleSettings& record);
  // One way to break a bound: the catalogue text made from a valid record, and words that the
  // refusal must contain. The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* what;
    Catalogue catalogue;
    const char* why;
  };
  const Case cases[] = {
      {"too many records",
       [](const AssetBundleSettings& record) {
         return AssetBundleSettings::ToJson(std::vector(AssetBundleSettings::MAX_RECORDS + 1, record));
       },
       "records, more than"},
      {"an over-long member",
       [](const AssetBundleSettings& record) {
         AssetBundleSettings named = record;
         named.name = std::string(AssetBundleSettings::MAX_MEMBER_LENGTH + 1, 'n');
         return AssetBundleSettings::ToJson({named});
       },
       "longer than"},
      {"too many bytes",
       [](const AssetBundleSettings& record) {
         // Spaces after the closing bracket are valid JSON, so the length alone can be the reason
         // for the refusal.
         return AssetBundleSettings::ToJson({record}) + std::string(AssetBundleSettings::MAX_TEXT_BYTES, ' ');
       },
       "bytes, more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Host, game and log are new for each case, so the request count and the logged lines belong
    // to that case alone.
    ContentServer server;
    const AssetBundleSettings record =
        server.ServeBundle("levels", bundle_testing::BuildBundle("levels", {{"Categories/Cat0001.tsv", "1"}}));
    UILoading::SetCatalogueSource(server.Serve("catalog.json", c.catalogue(record)), true);
    testing_support::GameHarness game;
    delivery_testing::WorldTimeService worldTime(game.world());
    testing_support::LogCapture log;
    game.world().scenes().LoadScene(SPLASH_SCENE);
    ASSERT_TRUE(FramesUntil(game, [&] { return log.Contains("Asset bundle catalogue "); }));
    // Time for a second refusal or a bundle request to appear before both are ruled out.
    game.Seconds(2);

    const auto said = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
      return line.find("Asset bundle catalogue ") != std::string::npos;
    });
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(log.Contains(c.why));
    EXPECT_FALSE(log.Contains("New asset bundle available found"));
    EXPECT_EQ(server.requests(), 2) << "the host's check and the catalogue";
    EXPECT_EQ(engine::PlayerPrefs::GetString(ResourceManager::instance->key_cache_user_pref), "");
  }
  UILoading::SetCatalogueSource("", false);
}

}  // namespace
