/*
 * Checks how downloaded bundles are fetched, cached, remembered and put ahead of the shipped
 * resources, with a ResourceManager on a bare game object and no loading scene. The downloading
 * tests build bundles in memory, have a local host serve them with their records, and run the
 * manager's download sequence; loading a text by its path then shows whether a bundle or the
 * shipped file answers. The host is shared by the whole suite, while game, log and manager are new
 * for each test. A silent port and a lowered limit on open files serve the last test.
 */
#include "game/delivery/ResourceManager.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "ContentServer.h"
#include "DeliveryTesting.h"
#include "engine/core/GameObject.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleTesting.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WebRequest.h"
#include "game/record/UserData.h"

namespace {

using bundle_testing::BuildBundle;
using delivery_testing::ContentServer;

// A port that queues connections and never takes them: a request to it
// holds its socket open.
class SilentPort {
 public:
  // The port is left at 0, so the system picks a free one, and getsockname reads back which. After
  // listen the system completes connections by itself, so a client connects and then waits for an
  // answer that does not come.
  SilentPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_EQ(::bind(fd_, generic, length), 0);
    EXPECT_EQ(::listen(fd_, 1), 0);
    EXPECT_EQ(::getsockname(fd_, generic, &length), 0);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(fd_); }
  std::string Url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }

 private:
  int fd_;
  int port_ = 0;
};

// Counts the entries of the process's descriptor folder, a Linux facility. The descriptor the
// iterator holds while it reads the folder is counted too.
std::size_t OpenFiles() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// Lets the process open only `spare` files more than it has open now.
class FileLimit {
 public:
  explicit FileLimit(std::size_t spare) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    // Only the soft limit is lowered. The hard limit stays, since a process without privileges may
    // raise its soft limit again only up to there, and the destructor relies on that. With 20
    // files open and 100 spare the limit becomes 120.
    lowered.rlim_cur = OpenFiles() + spare;
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  }
  ~FileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

class ResourceManagerTest : public ::testing::Test {
 protected:
  // One host for the suite, so its request count runs on from test to test.
  static void SetUpTestSuite() { server = new ContentServer(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    // The shipped side of the comparisons: bundles in the tests carry files of the same paths, and
    // these texts show when no bundle has answered.
    game.AddContent("Categories/Cat0009.tsv", "shipped table");
    game.AddContent("ABTest/Cat0000Easy.tsv", "shipped easy");
    manager = engine::GameObject::Create("Loading")->AddComponent<ResourceManager>();
    ASSERT_EQ(ResourceManager::instance, manager);
    // Sends the manager's own lines to the engine's log, where the fixture's capture can find
    // them.
    manager->debug_log = [](std::string_view line) { engine::Log(line); };
  }

  // Fetches and imports the catalogue's bundles as the loading scene does.
  void Download(std::vector<AssetBundleSettings> catalogue, bool store = false) {
    // Asserts that the sequence ended, not that it succeeded; a failed download ends it as well.
    // Tests read loaded, download_error or the log for the outcome.
    ASSERT_TRUE(delivery_testing::RunToEnd(game, *manager,
                                           manager->DownloadAssetBundlesFromSettings(std::move(catalogue), store)));
  }

  static std::string Text(std::string_view path) {
    auto asset = ResourceManager::Load<engine::TextAsset>(path);
    // A missing asset gets its own text, so that it is not mistaken for an empty one.
    return asset ? asset->text : "(none)";
  }

  std::string StoredCatalogue() const { return engine::PlayerPrefs::GetString(manager->key_cache_user_pref); }

  static ContentServer* server;
  testing_support::GameHarness game;
  testing_support::LogCapture log;
  ResourceManager* manager = nullptr;
};

ContentServer* ResourceManagerTest::server = nullptr;

TEST_F(ResourceManagerTest, WithoutACatalogueEverythingIsShipped) {
  EXPECT_TRUE(manager->GetStoredABSettings().empty());
  Download(manager->GetStoredABSettings());

  // An import of no bundles runs to its end and still does not count as loaded.
  EXPECT_FALSE(manager->loaded);
  EXPECT_TRUE(log.Contains("Importing asset bundles count: 0"));
  EXPECT_EQ(Text("Categories/Cat0009"), "shipped table");
  // Holds only while no earlier test has sent the shared host a request, so this test has to stay
  // ahead of those that download.
  EXPECT_EQ(server->requests(), 0);
}

TEST_F(ResourceManagerTest, OutdatedRecordsAreTrimmedAndTheTrimStored) {
  AssetBundleSettings lasting = server->ServeBundle("lasting", BuildBundle("lasting", {{"A.txt", "a"}}));
  AssetBundleSettings outgrown = server->ServeBundle("outgrown", BuildBundle("outgrown", {{"B.txt", "b"}}));
  outgrown.android_expire_version = "1.2.0";
  const std::string both = AssetBundleSettings::ToJson({lasting, outgrown});

  // One step below the expiry version: both records stay and the stored text is untouched.
  manager->applicationVersion = "1.1.9";
  engine::PlayerPrefs::SetString(manager->key_cache_user_pref, both);
  EXPECT_EQ(manager->GetStoredABSettings().size(), 2u);
  EXPECT_EQ(StoredCatalogue(), both);

  // A record is outdated from its expiry version on, that version included. "1.3" has fewer parts
  // than "1.2.0" and still counts as later.
  for (const char* version : {"1.2.0", "1.3"}) {
    SCOPED_TRACE(version);
    manager->applicationVersion = version;
    // Stored anew in each round, because the read in the round before has already cut it down.
    engine::PlayerPrefs::SetString(manager->key_cache_user_pref, both);
    std::vector<AssetBundleSettings> trimmed = manager->GetStoredABSettings();
    ASSERT_EQ(trimmed.size(), 1u);
    EXPECT_EQ(trimmed[0].name, "lasting");
    EXPECT_EQ(StoredCatalogue(), AssetBundleSettings::ToJson({lasting}));
  }
}

TEST_F(ResourceManagerTest, StoredTextThatIsNotJsonIsClearedOnFirstRead) {
  engine::PlayerPrefs::SetString(manager->key_cache_user_pref, "[{\"name\": \"levels\",");
  EXPECT_TRUE(manager->GetStoredABSettings().empty());
  // The text is cleared but the key is kept.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(manager->key_cache_user_pref));
  EXPECT_EQ(StoredCatalogue(), "");
}

TEST_F(ResourceManagerTest, PathsAreLookedUpInBundlesWithSlashesAsDots) {
  std::string bundle = BuildBundle("levels", {{"ABTest/Cat0000Easy.tsv", "downloaded easy"}});
  Download({server->ServeBundle("levels", bundle)});

  ASSERT_TRUE(manager->loaded);
  ASSERT_EQ(manager->loaded_asset_bundles.size(), 1u);
  // Inside the bundle the file is found under its path with a dot for the slash and the extension
  // given apart; callers of Load keep writing the slash.
  EXPECT_TRUE(
      manager->loaded_asset_bundles[0]->FindFile("ABTest.Cat0000Easy", std::array<std::string_view, 1>{".tsv"}));
  EXPECT_EQ(Text("ABTest/Cat0000Easy"), "downloaded easy");
  // A path the bundle lacks still leads to the shipped file.
  EXPECT_EQ(Text("Categories/Cat0009"), "shipped table");
  EXPECT_TRUE(log.Contains("Download completed"));
  EXPECT_TRUE(log.Contains("Importing asset bundles count: 1"));
}

TEST_F(ResourceManagerTest, TheBundleWhoseNameSortsLastWins) {
  AssetBundleSettings first =
      server->ServeBundle("levels_a", BuildBundle("levels_a", {{"Categories/Cat0009.tsv", "from a"}}));
  AssetBundleSettings last =
      server->ServeBundle("levels_b", BuildBundle("levels_b", {{"Categories/Cat0009.tsv", "from b"}}));
  // Both orders are tried, so the winner cannot come from the place in the catalogue. The second
  // download replaces the bundles of the first, which is why there are two and not four.
  for (const auto& catalogue : {std::vector{first, last}, std::vector{last, first}}) {
    Download(catalogue);
    EXPECT_EQ(Text("Categories/Cat0009"), "from b");
    ASSERT_EQ(manager->loaded_asset_bundles.size(), 2u);
    // The list is kept in the order of the search, the name that sorts last at the front.
    EXPECT_EQ(manager->loaded_asset_bundles[0]->name(), "levels_b");
  }
}

TEST_F(ResourceManagerTest, ConfigTextsAreTheShippedTablesWithTheBundlesReplacingAndAdding) {
  std::vector<std::string> shipped;
  for (const auto& table : ResourceManager::LoadAllConfigTexts()) shipped.push_back(table->name);
  // One table that exists, one that is new and one file outside Categories. The list may therefore
  // grow by exactly one.
  std::string bundle = BuildBundle(
      "levels",
      {{"Categories/Cat0009.tsv", "replaced"}, {"Categories/Cat0099.tsv", "added"}, {"Popups/Popup Extra.json", "{}"}});
  Download({server->ServeBundle("tables", bundle)});

  std::vector<std::shared_ptr<engine::TextAsset>> tables = ResourceManager::LoadAllConfigTexts();
  ASSERT_EQ(tables.size(), shipped.size() + 1);
  EXPECT_EQ(tables.front()->name, shipped.front());
  // A new table goes after the shipped ones, which keep their places.
  EXPECT_EQ(tables.back()->name, "Cat0099");
  EXPECT_EQ(tables.back()->text, "added");
  auto replaced = std::find_if(tables.begin(), tables.end(), [](const auto& t) { return t->name == "Cat0009"; });
  ASSERT_NE(replaced, tables.end());
  EXPECT_EQ((*replaced)->text, "replaced");
}

TEST_F(ResourceManagerTest, OneFailedRequestAmongThreeImportsNoneAndKeepsTheEarlierBundles) {
  Download({server->ServeBundle("earlier", BuildBundle("earlier", {{"Categories/Cat0009.tsv", "earlier"}}))});
  ASSERT_EQ(Text("Categories/Cat0009"), "earlier");

  AssetBundleSettings missing = server->ServeBundle("missing", BuildBundle("missing", {{"C.txt", "c"}}));
  // The middle one of three fails, so a good download lies on either side of it.
  missing.android = server->Url("nothing-here.zip");
  Download({server->ServeBundle("one", BuildBundle("one", {{"Categories/Cat0009.tsv", "one"}})), missing,
            server->ServeBundle("three", BuildBundle("three", {{"D.txt", "d"}}))},
           true);

  EXPECT_TRUE(manager->download_error);
  EXPECT_TRUE(log.Contains("Download failed"));
  // Nothing of the new catalogue is imported, not even the bundles that arrived, and the earlier
  // one stays open.
  ASSERT_EQ(manager->loaded_asset_bundles.size(), 1u);
  EXPECT_EQ(manager->loaded_asset_bundles[0]->name(), "earlier");
  EXPECT_EQ(Text("Categories/Cat0009"), "earlier");
  // The earlier download was not asked to store its catalogue and this one was, so any text here
  // would have come from the failed one.
  EXPECT_EQ(StoredCatalogue(), "");
}

TEST_F(ResourceManagerTest, ACachedBundleOpensWithoutARequest) {
  AssetBundleSettings record =
      server->ServeBundle("cached", BuildBundle("cached", {{"Categories/Cat0009.tsv", "cached"}}));
  Download({record}, true);
  ASSERT_TRUE(std::filesystem::is_directory(game.dataDir() / "AssetBundles" / record.android_128));
  // Closes the bundles but leaves their folders in the cache. The shipped text answering again
  // proves that the later "cached" comes from opening the bundle anew.
  ResourceManager::UnloadAll();
  ASSERT_EQ(Text("Categories/Cat0009"), "shipped table");
  // Compared as a difference, since the shared host has counted the requests of other tests.
  const int requests = server->requests();

  Download(manager->GetStoredABSettings());

  EXPECT_EQ(server->requests(), requests);
  EXPECT_EQ(manager->downloaded_bytes, 0u);
  EXPECT_EQ(Text("Categories/Cat0009"), "cached");
}

TEST_F(ResourceManagerTest, RefusedBundlesLeaveTheShippedResources) {
  const std::string bundle = BuildBundle("levels", {{"Categories/Cat0009.tsv", "downloaded"}});
  // One way to spoil a good record or what is served for it; each must end in the same refusal.
  struct Case {
    const char* what;
    void (*spoil)(AssetBundleSettings&, ContentServer&, const std::string& bundle);
  };
  const Case cases[] = {
      {"hash",
       [](AssetBundleSettings& r, ContentServer&, const std::string&) { r.android_128 = std::string(32, 'a'); }},
      {"size", [](AssetBundleSettings& r, ContentServer&,
                  const std::string& b) { r.android_size = std::to_string(b.size() + 1); }},
      {"truncated", [](AssetBundleSettings& r, ContentServer& s,
                       const std::string& b) { r.android = s.Serve("truncated.zip", b.substr(0, b.size() / 2)); }},
      {"not a web address",
       [](AssetBundleSettings& r, ContentServer&, const std::string&) { r.android = "file:///etc/passwd"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssetBundleSettings record = server->ServeBundle("levels", bundle);
    c.spoil(record, *server, bundle);
    // A capture of its own for each case, so that the failure line of the case before cannot
    // satisfy this one.
    testing_support::LogCapture caseLog;
    Download({record});
    EXPECT_TRUE(caseLog.Contains("Download failed"));
    EXPECT_FALSE(manager->loaded);
    EXPECT_EQ(Text("Categories/Cat0009"), "shipped table");
    // The folder that a good import of these bytes would have made must not be there.
    EXPECT_FALSE(std::filesystem::exists(game.dataDir() / "AssetBundles" / engine::Md5::Of(bundle).ToHex()));
  }
}

TEST_F(ResourceManagerTest, ACacheFolderThatCannotBeWrittenLeavesTheShippedResources) {
  // A plain file under the folder's name keeps the cache from creating its folder.
  testing_support::WriteFile(game.dataDir() / "AssetBundles", "a file where the folder would be");
  Download({server->ServeBundle("levels", BuildBundle("levels", {{"Categories/Cat0009.tsv", "downloaded"}}))});

  EXPECT_TRUE(log.Contains("Download failed"));
  EXPECT_FALSE(manager->loaded);
  EXPECT_EQ(Text("Categories/Cat0009"), "shipped table");
}

TEST_F(ResourceManagerTest, ANewCatalogueIsOneWithARecordTheStoredOneLacks) {
  AssetBundleSettings levels = server->ServeBundle("levels", BuildBundle("levels", {{"A.txt", "a"}}));
  manager->SaveAssetBundleSettings({levels});
  // Another size and expiry version do not make a record new, so a catalogue that changes nothing
  // else is not offered.
  AssetBundleSettings resized = levels;
  resized.android_size = "1,048,576";
  resized.android_expire_version = "9.0";

  EXPECT_FALSE(manager->CheckNewAssetBundlesAvailable({}));
  EXPECT_FALSE(manager->CheckNewAssetBundlesAvailable({resized}));
  EXPECT_FALSE(manager->new_asset_bundles_available);

  AssetBundleSettings pictures = levels;
  // Hash and address stay those of "levels"; the name alone makes this a record the stored
  // catalogue lacks.
  pictures.name = "pictures";
  pictures.android_size = "2,097,152";
  EXPECT_TRUE(manager->CheckNewAssetBundlesAvailable({resized, pictures}));
  EXPECT_TRUE(manager->new_asset_bundles_available);
  ASSERT_EQ(manager->new_asset_bundles_settings.size(), 2u);
  // The whole catalogue is counted, the known record included: 1,048,576 + 2,097,152 = 3,145,728
  // bytes, which is 3 MB of 1,048,576 bytes. The commas in the sizes are read over.
  EXPECT_FLOAT_EQ(manager->GetDownloadSize(manager->new_asset_bundles_settings), 3.0f);
}

// The fetches of a long catalogue go a few at a time: all at once they took
// every file descriptor the process may have, and the game could open no
// file (the sanitizers cannot check a type without one either).
TEST_F(ResourceManagerTest, ALongCatalogueLeavesTheGameItsFiles) {
  SilentPort port;
  std::vector<AssetBundleSettings> catalogue;
  // Three hundred fetches against 100 spare descriptors: opened all at once they could not fit.
  for (int index = 0; index < 300; ++index) {
    AssetBundleSettings& record = catalogue.emplace_back();
    record.name = "bundle" + std::to_string(index);
    record.android = port.Url(record.name + ".zip");
    record.android_128 = engine::Md5::Of(record.name).ToHex();
    record.android_size = "1000";
  }
  // Set after the port is open, so that its socket is among the files already counted, and lifted
  // when the test ends.
  const FileLimit limit(100);
  // Started directly and not through Download, which would wait for the end of fetches that get no
  // answer.
  engine::SequenceHandle download = manager->StartSequence(manager->DownloadAssetBundlesFromSettings(catalogue, true));
  for (int frame = 0; frame < 30; ++frame) {
    engine::WebRequest::PollAll();
    game.Frames(1);
  }
  ASSERT_TRUE(manager->IsSequenceRunning(download)) << "the fetches are answered only by their time-out";
  // Both saves have to open a file while the fetches hold their sockets.
  EXPECT_TRUE(UserData::Save());
  EXPECT_TRUE(engine::PlayerPrefs::Save());
}

}  // namespace
