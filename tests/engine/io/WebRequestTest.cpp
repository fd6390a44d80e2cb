/*
 * Runs WebRequest against a real HTTP server inside the test process. A test creates a request,
 * sets its options, calls Send and then polls; the static PollAll moves requests forward and runs
 * their callbacks, so nothing is awaited by blocking. The fixture starts one server for the suite,
 * and its routes each provoke one behaviour, such as a redirect, a slow answer or a body without
 * end. Handlers reach that server through a static pointer to build addresses and to notice that
 * it is stopping. The tests then check the result, the error text, the body and the headers.
 */
#include "engine/io/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "testing/LocalHttpServer.h"
#include "testing/TestSupport.h"

namespace {

using engine::WebRequest;
using testing_support::LocalHttpServer;
using Result = WebRequest::Result;
using Clock = std::chrono::steady_clock;

// 2 MiB sent in pieces of at most 64 KiB takes at least 32 writes, enough for polls to fall
// between them.
constexpr std::size_t BIG_SIZE = 2 << 20;
constexpr std::size_t BODY_CHUNK = 64 << 10;

// The period 23 does not divide the chunk size: byte 65536 is 'a' + 9 = 'j', not 'a' again. A lost
// or repeated chunk therefore shifts the letters and shows up in a comparison.
char BigByte(std::size_t i) { return static_cast<char>('a' + i % 23); }

class WebRequestTest : public ::testing::Test {
 protected:
  // One server for the tests of this file.
  static void SetUpTestSuite() { server = new LocalHttpServer(Routes); }
  // Handlers such as /slow and /endless read the pointer while they run, so it is cleared only
  // after the server is deleted.
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  // Polls as a frame loop would until the request is done; each poll's
  // progress is recorded.
  static std::vector<float> PollUntilDone(const WebRequest& request) {
    // Empty if the request was already done on entry. Otherwise the last entry is taken after the
    // final poll, so it shows the progress of the finished request.
    std::vector<float> progress;
    // The 20 second limit turns a request that never ends into a failed check in the caller
    // instead of a hung test run. The caller must therefore still check the result.
    auto until = Clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && Clock::now() < until) {
      WebRequest::PollAll();
      progress.push_back(request.downloadProgress());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return progress;
  }

  // Static so that the handlers, which capture nothing, can use it.
  static LocalHttpServer* server;

 private:
  // Registers the handlers. They may read server because they run when a request arrives, but code
  // placed directly in this function may not: the pointer is assigned only after the server's
  // constructor has returned.
  static void Routes(httplib::Server& http) {
    http.Get("/hello",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
    http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    http.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // Sends the request header back in the response, which is how a test sees what the server
      // received.
      res.set_header("X-Seen", req.get_header_value("X-Test"));
      res.set_content("echo", "text/plain");
    });
    http.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    http.Get("/redirect-file",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    http.Get("/redirect-https", [](const httplib::Request&, httplib::Response& res) {
      // Replaces the four letters "http" at the front, giving the same address under the https
      // scheme.
      res.set_redirect(server->Url("/hello").replace(0, 4, "https"));
    });
    http.Post("/post", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
      res.set_content("got " + req.body, "text/plain");
    });
    // Sent in paced chunks so a poller sees the body arrive part by part.
    http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(BIG_SIZE, "application/octet-stream",
                               [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 // The provider is called repeatedly with the current offset and
                                 // the length still to send. Using offset + i keeps the letter
                                 // pattern continuous across chunks, and the minimum keeps the
                                 // last chunk within the announced size.
                                 std::string chunk(std::min(length, BODY_CHUNK), '\0');
                                 for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = BigByte(offset + i);
                                 // With 32 chunks this pause spreads the body over at least 64 ms,
                                 // while the poller looks about every millisecond.
                                 std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                 return sink.write(chunk.data(), chunk.size());
                               });
    });
    http.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        std::string chunk(BODY_CHUNK, 'x');
        // Returning false ends the response, so the stream stops when the server shuts down or a
        // write fails.
        return !server->stopping() && sink.write(chunk.data(), chunk.size());
      });
    });
    http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Waits in steps of 5 ms and not in one long sleep, so that stopping the server does not
      // have to wait out the full five seconds.
      auto until = Clock::now() + std::chrono::seconds(5);
      while (!server->stopping() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("late", "text/plain");
    });
  }
};

LocalHttpServer* WebRequestTest::server = nullptr;

TEST_F(WebRequestTest, GetDeliversBodyAndRunsTheCallbackOnce) {
  auto request = WebRequest::Get(server->Url("/hello"));
  int calls = 0;
  // The callback captures locals by reference, so request and calls must outlive it; polling to
  // the end within the test ensures that. Inside the callback the request must already count as
  // done.
  request->Send([&](WebRequest& done) {
    ++calls;
    EXPECT_EQ(&done, request.get());
    EXPECT_TRUE(done.isDone());
  });
  // Before the first poll the request must still read as running, however quickly the server
  // answers.
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->result(), Result::InProgress);
  PollUntilDone(*request);
  // One more poll after the end would expose a callback that runs twice.
  WebRequest::PollAll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(request->result(), Result::Success);
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello world");
  EXPECT_EQ(request->downloadedBytes(), 11u);
  EXPECT_EQ(request->downloadProgress(), 1.0f);
  // Asked for in lower case on purpose: header names are compared without regard to case.
  EXPECT_EQ(request->GetResponseHeader("content-type"), "text/plain");
  EXPECT_EQ(WebRequest::InFlightCount(), 0u);
}

TEST_F(WebRequestTest, ProgressRisesWhileALargeBodyArrives) {
  auto request = WebRequest::Get(server->Url("/big"));
  request->Send();
  std::vector<float> progress = PollUntilDone(*request);
  ASSERT_EQ(request->result(), Result::Success) << request->error();
  ASSERT_EQ(request->downloadedBytes(), BIG_SIZE);
  // Samples the first byte, one inside the first chunk and the very last. Index 12345 leaves 17
  // after division by 23, so 'r' is expected there.
  for (std::size_t i : {0ul, 12345ul, BIG_SIZE - 1}) EXPECT_EQ(request->text()[i], BigByte(i)) << i;
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // One chunk is about 3 percent of the body, so a poller that sees it arrive should meet values
  // well between the two bounds. Jumping from 0 straight to 1 would pass the sorted check but fail
  // here.
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.05f && p < 0.95f; }))
      << "no partial progress seen in " << progress.size() << " polls";
  EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(WebRequestTest, HeadGetsHeadersWithoutTheBody) {
  auto request = WebRequest::Head(server->Url("/big"));
  request->Send();
  PollUntilDone(*request);
  ASSERT_EQ(request->result(), Result::Success) << request->error();
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->downloadedBytes(), 0u);
  // The header announces the full 2097152 bytes although none were downloaded, so a caller can
  // learn a size before fetching.
  EXPECT_EQ(request->GetResponseHeader("Content-Length"), std::to_string(BIG_SIZE));
}

TEST_F(WebRequestTest, ServerErrorIsAProtocolErrorWithItsBody) {
  auto request = WebRequest::Get(server->Url("/missing"));
  testing_support::LogCapture log;
  request->Send();
  PollUntilDone(*request);
  // The exchange itself worked, so this is a ProtocolError and not a ConnectionError, and the
  // server's body stays readable.
  EXPECT_EQ(request->result(), Result::ProtocolError);
  EXPECT_EQ(request->responseCode(), 404);
  EXPECT_EQ(request->error(), "HTTP 404");
  EXPECT_EQ(request->text(), "not here");
  EXPECT_TRUE(log.Contains("/missing"));
}

TEST_F(WebRequestTest, TimeoutEndsASilentServer) {
  auto request = WebRequest::Get(server->Url("/slow"));
  request->SetTimeout(0.3f);
  auto start = Clock::now();
  request->Send();
  PollUntilDone(*request);
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
  // /slow answers after five seconds, so ending within three proves that the timeout stopped the
  // request and not the late answer.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

// A server that takes the request and then sends nothing (/slow would answer
// after five seconds) is given up once the stall time passes, with a line.
TEST_F(WebRequestTest, AServerThatGoesSilentIsGivenUpAfterTheStallTime) {
  testing_support::LogCapture log;
  auto request = WebRequest::Get(server->Url("/slow"));
  request->SetStallTimeout(1);
  request->Send();
  PollUntilDone(*request);
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_NE(request->error().find("too slow"), std::string::npos) << request->error();
  EXPECT_TRUE(log.Contains(server->Url("/slow"))) << "the failure is logged with its address";
}

TEST_F(WebRequestTest, ConnectionFailuresAndRefusedAddresses) {
  struct Case {
    // Owned text, because some of the addresses are built at run time from the server's own.
    std::string url;
    const char* errorPart;
  };
  const Case cases[] = {
      {"http://127.0.0.1:1/", "127.0.0.1"},       // nothing listens there
      {"file:///etc/hostname", "file"},           // not a web address
      {server->Url("/redirect-file"), "file"},    // nor by redirect
      {server->Url("/redirect-https"), "https"},  // nor to another scheme
      {"not a url at all", ""},
  };
  for (const Case& c : cases) {
    auto request = WebRequest::Get(c.url);
    request->Send();
    PollUntilDone(*request);
    EXPECT_EQ(request->result(), Result::ConnectionError) << c.url;
    EXPECT_NE(request->error(), "") << c.url;
    EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << c.url << ": " << request->error();
    // A refused redirect must not leave the body of the redirecting answer behind as if it were
    // the result.
    EXPECT_EQ(request->text(), "") << c.url;
  }
}

TEST_F(WebRequestTest, RedirectsAndRequestHeadersAreFollowed) {
  auto redirected = WebRequest::Get(server->Url("/redirect"));
  auto echoed = WebRequest::Get(server->Url("/echo"));
  echoed->SetRequestHeader("X-Test", "value 1");
  redirected->Send();
  echoed->Send();
  // Both requests are under way before any polling starts.
  EXPECT_EQ(WebRequest::InFlightCount(), 2u);
  PollUntilDone(*redirected);
  // PollAll serves both requests, so this one may have finished during the loop above; the call
  // then returns at once.
  PollUntilDone(*echoed);
  EXPECT_EQ(redirected->text(), "hello world");
  // The code belongs to the final answer and not to the redirect that led there.
  EXPECT_EQ(redirected->responseCode(), 200);
  EXPECT_EQ(echoed->GetResponseHeader("x-seen"), "value 1");
}

TEST_F(WebRequestTest, PostSendsItsBodyAndContentType) {
  auto request = WebRequest::Post(server->Url("/post"), "line one\nline two", "application/x-ndjson");
  request->Send();
  PollUntilDone(*request);
  ASSERT_EQ(request->result(), Result::Success) << request->error();
  EXPECT_EQ(request->method(), WebRequest::Method::Post);
  EXPECT_EQ(request->text(), "got line one\nline two");
  // The server copies the Content-Type it received into this header, so the check covers what was
  // really sent.
  EXPECT_EQ(request->GetResponseHeader("X-Content-Type"), "application/x-ndjson");
}

TEST_F(WebRequestTest, BodyAboveTheLimitIsCutOff) {
  auto request = WebRequest::Get(server->Url("/endless"));
  // The limit is no multiple of the chunk size: four chunks make 262144 bytes and a fifth would
  // make 327680, so the cut falls inside a chunk.
  request->SetMaxBytes(300'000);
  request->Send();
  PollUntilDone(*request);
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_NE(request->error().find("300000"), std::string::npos) << request->error();
  // At most, not exactly: how much of the last piece is kept is left open, but the limit may not
  // be passed.
  EXPECT_LE(request->downloadedBytes(), 300'000u);
}

TEST_F(WebRequestTest, AbortStopsWithoutCallbackAndCallbacksMaySendMore) {
  bool abortedCalled = false;
  auto aborted = WebRequest::Get(server->Url("/slow"));
  aborted->Send([&](WebRequest&) { abortedCalled = true; });
  WebRequest::PollAll();
  // Abort takes effect at once; the next checks run without another poll.
  aborted->Abort();
  EXPECT_TRUE(aborted->isDone());
  EXPECT_EQ(aborted->error(), "Request aborted");

  // Declared outside the callback so that the second request lives on after the callback returns.
  std::shared_ptr<WebRequest> second;
  auto first = WebRequest::Get(server->Url("/hello"));
  first->Send([&](WebRequest&) {
    // Sending from a callback adds a request while PollAll is still at work, so PollAll must cope
    // with its set of requests growing under it.
    second = WebRequest::Get(server->Url("/hello"));
    second->Send();
  });
  PollUntilDone(*first);
  ASSERT_TRUE(second);
  PollUntilDone(*second);
  EXPECT_EQ(second->text(), "hello world");
  // Checked last, because the polling for the other two requests gave a wrongly kept callback its
  // chance to run.
  EXPECT_FALSE(abortedCalled);
  EXPECT_EQ(WebRequest::InFlightCount(), 0u);
}

}  // namespace
