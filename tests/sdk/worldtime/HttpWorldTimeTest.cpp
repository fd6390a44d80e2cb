/*
 * Asks a local server for the world time and checks that a good body is passed on unchanged, while
 * a bad answer becomes an error with an empty body and a log line. The fixture's answer member
 * selects what the server sends back, and requests counts what reached it. The last tests cover a
 * service without a host, which must answer without any request, and a cancelled request, which
 * must stay silent.
 */
#include "sdk/desktop/worldtime/HttpWorldTime.h"

#include <gtest/gtest.h>

#include "../ServiceTesting.h"

namespace {

using sdk::HttpWorldTime;
using sdk::WorldTimeAnswer;

enum class Answer { Good, NotJson, ServerError, Hang, Oversized, RedirectToHttps };

class HttpWorldTimeTest : public service_test::ServiceTest {
 protected:
  WorldTimeAnswer Ask(HttpWorldTime& worldTime) {
    return Await<WorldTimeAnswer>([&](auto done) { worldTime.Request(done); });
  }

  // Atomic, like the counter below, because the handler uses them on a server thread while the
  // test sets or reads them.
  std::atomic<Answer> answer{Answer::Good};
  std::atomic<int> requests{0};
  testing_support::LocalHttpServer server{[this](httplib::Server& http) {
    // The data path without its query, which the server does not route by.
    http.Get("/handlers/GetData.ashx", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      // The route matches on the path alone, so the query is checked here.
      EXPECT_EQ(req.get_param_value("action"), "GCTData");
      switch (answer.load()) {
        case Answer::Good: return res.set_content(R"({"serverTimeStamp": 1715000000.5})", "application/json");
        case Answer::NotJson: return res.set_content("<html>maintenance</html>", "text/html");
        case Answer::ServerError: res.status = 500; return;
        case Answer::Hang: return server.Hang();
        case Answer::Oversized:
          // The padding alone fills the limit, and the 10 characters of JSON around it take the
          // body over.
          return res.set_content("{\"pad\":\"" + std::string(HttpWorldTime::MAX_ANSWER_BYTES, 'x') + "\"}",
                                 "application/json");
        case Answer::RedirectToHttps:
          // Replaces the 4 letters "http" at the start of the address with "https", so the
          // redirect leads to another scheme.
          return res.set_redirect(server.Url("").replace(0, 4, "https") + "/handlers/GetData.ashx?action=GCTData");
      }
    });
  }};
};

TEST_F(HttpWorldTimeTest, AGoodAnswerArrivesWhole) {
  HttpWorldTime worldTime(world, server.Url());
  EXPECT_EQ(worldTime.Address(), server.Url("/handlers/GetData.ashx?action=GCTData"));
  WorldTimeAnswer received = Ask(worldTime);
  EXPECT_TRUE(received.ok) << received.error;
  EXPECT_EQ(received.body, R"({"serverTimeStamp": 1715000000.5})");
}

TEST_F(HttpWorldTimeTest, BadAnswersAreRefusedWithALogLine) {
  struct Case {
    Answer answer;
    const char* logged;
  };
  const Case cases[] = {
      {Answer::NotJson, "world-time answer of"}, {Answer::ServerError, "HTTP 500"},      {Answer::Hang, "timed out"},
      {Answer::Oversized, "larger than"},        {Answer::RedirectToHttps, "\"https\""},
  };
  // One service handles all the cases in turn, so a failed request must not spoil the next.
  HttpWorldTime worldTime(world, server.Url(), 0.3f);
  for (const Case& c : cases) {
    // Set before the request goes out, since the handler reads it when the request arrives.
    answer = c.answer;
    testing_support::LogCapture log;
    WorldTimeAnswer received = Ask(worldTime);
    EXPECT_FALSE(received.ok) << static_cast<int>(c.answer);
    EXPECT_EQ(received.body, "") << static_cast<int>(c.answer);
    EXPECT_NE(received.error, "") << static_cast<int>(c.answer);
    EXPECT_TRUE(log.Contains(c.logged)) << static_cast<int>(c.answer) << ": " << received.error;
  }
}

TEST_F(HttpWorldTimeTest, WithoutAHostNothingLeavesTheMachine) {
  HttpWorldTime worldTime(world, "");
  EXPECT_EQ(worldTime.Address(), "");
  WorldTimeAnswer received = Ask(worldTime);
  EXPECT_FALSE(received.ok);
  EXPECT_NE(received.error.find("offline"), std::string::npos) << received.error;
  // The error alone would not prove it; the server's count shows that no request arrived.
  EXPECT_EQ(requests, 0);
}

TEST_F(HttpWorldTimeTest, ACancelledRequestNeverAnswers) {
  // An empty host is tried as well, as its offline answer also has to be cancellable.
  for (const std::string& host : {server.Url(), std::string()}) {
    HttpWorldTime worldTime(world, host);
    bool answered = false;
    worldTime.Cancel(worldTime.Request([&](const WorldTimeAnswer&) { answered = true; }));
    // A second request is waited for after the cancelled one, so frames have passed in which a
    // wrong answer could have arrived.
    WorldTimeAnswer later = Ask(worldTime);
    EXPECT_FALSE(answered) << host;
    EXPECT_EQ(later.ok, !host.empty()) << host;
  }
}

}  // namespace
