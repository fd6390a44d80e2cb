/*
 * Runs bundle downloads against a local HTTP server and checks what reaches the cache, the log and
 * the caller. A test serves a zip, describes it in a record with address, digest and size, and
 * hands that to a BundleDownload. RunUntilDone then plays the frame loop by polling the web
 * requests and updating the download until it is done. Other tests cover cached versions, refused
 * archives, failed requests, progress and addresses that must not be fetched.
 */
#include "engine/io/BundleDownload.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <zip.h>

#include <chrono>
#include <functional>
#include <thread>

#include "BundleTesting.h"
#include "engine/io/Files.h"
#include "engine/io/WebRequest.h"
#include "testing/LocalFileServer.h"
#include "testing/TestSupport.h"

namespace {

using namespace std::chrono_literals;
using bundle_testing::BuildBundle;
using bundle_testing::Noise;
using bundle_testing::RecordOf;
using engine::BundleCache;
using engine::BundleDownload;
using engine::BundleLimits;
using engine::BundleRecord;
using engine::Md5;
using engine::Resources;
using engine::WebRequest;
using testing_support::LocalFileServer;

// Upper limit for one write by the server, 16 KiB.
constexpr std::size_t CHUNK = 16 << 10;

// Sends a body in paced chunks so a poller sees it arrive part by part.
void SendPaced(const std::string& bytes, httplib::Response& response) {
  // Shared with the lambda, because the server calls the provider after this function has returned
  // and the bytes must still be there.
  auto body = std::make_shared<std::string>(bytes);
  response.set_content_provider(body->size(), "application/zip",
                                [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  std::this_thread::sleep_for(1ms);
                                  // Writes less than was asked for when more than a chunk remains.
                                  // The server then calls again with a larger offset until the
                                  // whole length is sent.
                                  return sink.write(body->data() + offset, std::min(length, CHUNK));
                                });
}

// The server is shared by the whole suite, so its request counter keeps growing and tests compare
// it with a value read earlier. The cache folder belongs to a single test, so each one starts with
// nothing cached.
class BundleDownloadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new LocalFileServer(SendPaced); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  // TableText leaves its bundle installed in Resources, so it is taken out again here.
  void TearDown() override { Resources::SetBundles({}); }

  // Runs frames until the download is done, as the frame loop and a timed
  // sequence would; `eachFrame` looks at it after every frame.
  static void RunUntilDone(BundleDownload& download, const std::function<void()>& eachFrame = {}) {
    // Turns a download that never finishes into a failed test instead of a hang.
    auto until = std::chrono::steady_clock::now() + 20s;
    while (!download.isDone() && std::chrono::steady_clock::now() < until) {
      // Polling comes first so that Update sees what has arrived in the same round.
      WebRequest::PollAll();
      download.Update();
      if (eachFrame) eachFrame();
      std::this_thread::sleep_for(1ms);
    }
    // A failure here leaves this helper only; the calling test carries on with its own checks.
    ASSERT_TRUE(download.isDone());
  }

  // Reads the table the way a game would, by installing the bundle and loading through Resources.
  // Returns empty text when the table cannot be found.
  static std::string TableText(const std::shared_ptr<engine::AssetBundle>& bundle) {
    Resources::SetBundles({bundle});
    auto table = Resources::Load<engine::TextAsset>("Categories/Cat0009");
    return table ? table->text : "";
  }

  static LocalFileServer* server;
  testing_support::TempDir data;
  BundleCache cache{data / "bundles"};
  testing_support::LogCapture log;
  std::string bundle = BuildBundle("levels", {{"Categories/Cat0009.tsv", "downloaded"}});
};

LocalFileServer* BundleDownloadTest::server = nullptr;

// The download must leave a folder named after the version's hex digits, from which the cache can
// open the bundle again without the server.
TEST_F(BundleDownloadTest, DownloadIsVerifiedAndCached) {
  BundleRecord record = RecordOf(server->Serve("verified.zip", bundle), bundle);
  BundleDownload download(cache, {record});
  RunUntilDone(download);

  EXPECT_FALSE(download.failed());
  ASSERT_EQ(download.bundles().size(), 1u);
  EXPECT_EQ(download.bundles()[0]->name(), "levels");
  EXPECT_EQ(TableText(download.bundles()[0]), "downloaded");
  EXPECT_EQ(download.downloadedBytes(), bundle.size());
  EXPECT_TRUE(std::filesystem::is_directory(cache.folder() / record.version.ToHex()));
  EXPECT_EQ(TableText(cache.OpenCached(record.version)), "downloaded");
}

// The address is one the server was never given, so any request would show up as a failure or in
// the counter. The download must be done as soon as it is constructed, before any poll.
TEST_F(BundleDownloadTest, CachedVersionOpensWithoutARequest) {
  ASSERT_TRUE(cache.Import(bundle, Md5::Of(bundle), bundle.size()).bundle);
  int requestsBefore = server->requests();

  BundleDownload download(cache, {RecordOf(server->Url("never-served.zip"), bundle)});

  EXPECT_TRUE(download.isDone());
  EXPECT_EQ(WebRequest::InFlightCount(), 0u);
  EXPECT_EQ(server->requests(), requestsBefore);
  ASSERT_EQ(download.bundles().size(), 1u);
  EXPECT_EQ(TableText(download.bundles()[0]), "downloaded");
  EXPECT_EQ(download.progress(), 1.0f);
}

// The bundle's only asset entry, changed after the bundle was built.
std::string EditAsset(const std::string& bundle, const std::function<void(zip_t*, zip_uint64_t)>& edit) {
  // The edit works on an archive on disk, so the bytes make a detour through a temporary file.
  testing_support::TempDir folder;
  std::filesystem::path file = folder / "bundle.zip";
  testing_support::WriteFile(file, bundle);
  zip_t* archive = zip_open(file.c_str(), 0, nullptr);
  edit(archive, 1);  // the manifest comes first
  // The zip library writes its changes when the archive is closed, so the bytes must not be read
  // back before this.
  zip_close(archive);
  return testing_support::ReadFile(file);
}

std::string Renamed(const std::string& bundle, const char* name) {
  return EditAsset(bundle, [&](zip_t* archive, zip_uint64_t asset) { zip_file_rename(archive, asset, name, 0); });
}

// One reason to refuse a bundle: how the sent file or its record is altered, the limits in force,
// and a part of the message that must be logged.
struct Refusal {
  const char* what;
  std::function<std::string(const std::string& bundle)> file;  // what the server sends, from a good bundle
  std::function<void(BundleRecord&)> record;                   // how the record departs from the file sent
  BundleLimits limits;
  const char* logged;
};

TEST_F(BundleDownloadTest, RefusesBadAndHostileBundlesWithoutWritingAnything) {
  auto same = [](const std::string& bundle) { return bundle; };
  auto matches = [](BundleRecord&) {};
  // 2000 bytes of content, enough to exceed the limits of 1000 that the "entry" and "total" cases
  // set.
  const std::string big = BuildBundle("big", {{"Big.bytes", Noise(2000)}});
  // 8 MiB of zeros compress to a tiny fraction of their size, far beyond the factor of 100 named
  // in the expected message.
  const std::string bomb = BuildBundle("bomb", {{"Big.bytes", std::string(8 << 20, '\0')}});
  const Refusal refusals[] = {
      {"digest", same, [](BundleRecord& r) { r.version = Md5::Of("another file"); }, {}, "its digest is"},
      {"size", same, [](BundleRecord& r) { ++r.size; }, {}, "its size is"},
      {"truncated",
       [](const std::string& b) { return b.substr(0, b.size() - 30); },
       matches,
       {},
       "does not read as a zip archive"},
      {"traversal",
       [](const std::string& b) { return Renamed(b, "../Categories.Cat0009.tsv"); },
       matches,
       {},
       "would be written outside"},
      {"absolute",
       [](const std::string& b) { return Renamed(b, "/tmp/Categories.Cat0009.tsv"); },
       matches,
       {},
       "would be written outside"},
      {"drive",
       [](const std::string& b) { return Renamed(b, "C:Categories.Cat0009.tsv"); },
       matches,
       {},
       "would be written outside"},
      {"link",
       [](const std::string& b) {
         // For entries marked as Unix, the file mode sits in the upper 16 bits of the external
         // attributes, hence the shift.
         return EditAsset(b, [](zip_t* archive, zip_uint64_t asset) {
           zip_file_set_external_attributes(archive, asset, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
         });
       },
       matches,
       {},
       "is a symbolic link"},
      {"entry", [&](const std::string&) { return big; }, matches, {.maxEntryBytes = 1000}, "over the limit of 1000"},
      {"total", [&](const std::string&) { return big; }, matches, {.maxTotalBytes = 1000}, "over 1000 bytes"},
      {"bomb", [&](const std::string&) { return bomb; }, matches, {}, "more than 100 times"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    testing_support::TempDir folder;
    // A folder of its own for each case, so the checks on disk below cannot see what another case
    // left.
    BundleCache limited(folder / "bundles", refusal.limits);
    std::string file = refusal.file(bundle);
    // The record is made from the altered file, so its digest and size match what is sent. Only
    // the first two cases then change the record; the others get past those two checks and must be
    // refused for what is in the archive.
    BundleRecord record = RecordOf(server->Serve(refusal.what, file), file);
    refusal.record(record);

    BundleDownload download(limited, {record});
    RunUntilDone(download);

    EXPECT_TRUE(download.failed());
    EXPECT_TRUE(download.bundles().empty());
    EXPECT_TRUE(log.Contains(std::string("Asset bundle ") + record.url + " not loaded: ")) << record.url;
    EXPECT_TRUE(log.Contains(refusal.logged)) << refusal.logged;
    // The cache folder itself must not have been created, so the refusal has to come before
    // anything is written.
    EXPECT_FALSE(std::filesystem::exists(limited.folder()));
    EXPECT_FALSE(std::filesystem::exists(folder / "Categories.Cat0009.tsv"));
  }
}

// A plain file stands where the cache's parent folder should be, so the folder cannot be created
// whatever rights the test runs with.
TEST_F(BundleDownloadTest, CacheFolderThatCannotBeWrittenFailsTheBundle) {
  testing_support::WriteFile(data / "file", "not a folder");
  BundleCache unwritable(data / "file/bundles");
  BundleDownload download(unwritable, {RecordOf(server->Serve("unwritable.zip", bundle), bundle)});
  RunUntilDone(download);
  EXPECT_TRUE(download.failed());
  EXPECT_TRUE(log.Contains("cannot be written"));
}

// The first and third files are served correctly, but the missing one makes the whole download
// fail and bundles() stay empty. The version cached earlier must still open.
TEST_F(BundleDownloadTest, OneFailedRequestAmongThreeImportsNone) {
  std::string earlier = BuildBundle("earlier", {{"Categories/Cat0009.tsv", "earlier"}});
  ASSERT_TRUE(cache.Import(earlier, Md5::Of(earlier), earlier.size()).bundle);
  std::string first = BuildBundle("first", {{"First.tsv", "1"}});
  std::string third = BuildBundle("third", {{"Third.tsv", "3"}});

  BundleDownload download(
      cache, {RecordOf(server->Serve("first.zip", first), first), RecordOf(server->Url("missing.zip"), bundle),
              RecordOf(server->Serve("third.zip", third), third)});
  RunUntilDone(download);

  EXPECT_TRUE(download.failed());
  EXPECT_TRUE(download.bundles().empty());
  EXPECT_TRUE(log.Contains("Asset bundle " + server->Url("missing.zip") + " not loaded: HTTP 404"));
  EXPECT_EQ(TableText(cache.OpenCached(Md5::Of(earlier))), "earlier");
}

TEST_F(BundleDownloadTest, ReportsProgressWhileTheFileArrives) {
  // 512 KiB of noise in chunks of at most 16 KiB takes at least 32 paced writes if it does not
  // compress, which leaves many frames in which to see a partial value.
  std::string large = BuildBundle("large", {{"Large.bytes", Noise(512 << 10)}});
  BundleDownload download(cache, {RecordOf(server->Serve("large.zip", large), large)});
  std::vector<float> progress;
  std::vector<std::uint64_t> bytes;
  RunUntilDone(download, [&] {
    progress.push_back(download.progress());
    bytes.push_back(download.downloadedBytes());
  });

  EXPECT_FALSE(download.failed());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end()));
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }));
  // The callback also runs after the Update that completes the download, so the last sample shows
  // the final state.
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(bytes.back(), large.size());
}

TEST_F(BundleDownloadTest, FetchesOnlyWebAddresses) {
  int requestsBefore = server->requests();
  // Replaces the four letters of "http", which leaves an otherwise valid address on the same
  // server.
  std::string ftp = server->Url("first.zip").replace(0, 4, "ftp");
  for (const std::string& url :
       {std::string("file:///etc/passwd"), ftp, std::string("127.0.0.1/first.zip"), std::string("javascript://x")}) {
    BundleDownload download(cache, {RecordOf(url, bundle)});
    // Refused during construction, without a single poll. The bundle is not in this test's cache
    // either, so the result cannot come from there.
    EXPECT_TRUE(download.isDone()) << url;
    EXPECT_TRUE(download.failed()) << url;
    EXPECT_EQ(WebRequest::InFlightCount(), 0u) << url;
    EXPECT_TRUE(log.Contains("Asset bundle " + url + " not loaded: only http and https")) << url;
  }
  EXPECT_EQ(server->requests(), requestsBefore);
  // The scheme is compared without regard to case.
  EXPECT_TRUE(BundleDownload::IsWebAddress("HTTPS://example.org/levels.zip"));
}

}  // namespace
