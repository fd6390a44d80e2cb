// Frames while the record's world-time loop runs against a server that
// accepts connections and never answers, against one that answers at once,
// and with no host set. The requests run beside the frame loop, so a hanging
// server must not lengthen any frame: compare the worst frames of the three.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "FrameTimes.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/WebRequest.h"
#include "game/record/UserData.h"
#include "sdk/desktop/worldtime/HttpWorldTime.h"

namespace {

constexpr float TIMEOUT_SECONDS = 0.2f;

// A local port whose connections are taken and then left without an answer,
// or answered at once with a time stamp.
class LocalTimeServer {
 public:
  explicit LocalTimeServer(bool answers) : answers_(answers) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(socket_, 64);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalTimeServer() {
    stopping_ = true;
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    thread_.join();
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Serve() {
    while (!stopping_) {
      const int client = ::accept(socket_, nullptr, nullptr);
      if (client < 0) return;
      if (answers_) {
        char request[4096];
        benchmark::DoNotOptimize(::recv(client, request, sizeof request, 0));
        const std::string body = R"({"serverTimeStamp": 1715000000})";
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
            "Content-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        benchmark::DoNotOptimize(::send(client, answer.data(), answer.size(), 0));
      }
      // A hanging server keeps the connection open until the client gives up.
      held_.push_back(client);
    }
    for (int client : held_) ::close(client);
  }

  bool answers_;
  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<int> held_;
  std::thread thread_;
};

class TimeLoopOwner : public engine::Behaviour {
  ENGINE_COMPONENT(TimeLoopOwner)
};

void RunFrames(benchmark::State& state, const std::string& host) {
  engine::SetLogToStderr(false);
  engine::World world(std::make_unique<engine::RealClock>());
  sdk::HttpWorldTime worldTime(world, host, TIMEOUT_SECONDS);
  UserData::SetWorldTimeClient(&worldTime);
  UserData& user = UserData::Instance();
  user.get_time_interval = 1;
  auto* owner = engine::GameObject::Create("Owner")->AddComponent<TimeLoopOwner>();
  owner->StartSequence(user.CheckServerTime(1'000'000));
  FrameTimes frames;
  for (auto _ : state) {
    frames.Measure([&] {
      engine::WebRequest::PollAll();
      world.Step();
    });
  }
  frames.Report(state);
  state.counters["online"] = user.hasInternet;
  UserData::SetWorldTimeClient(nullptr);
  engine::SetLogToStderr(true);
}

void BM_FramesWhileTheTimeServerHangs(benchmark::State& state) {
  LocalTimeServer server(false);
  RunFrames(state, server.Host());
}

void BM_FramesWhileTheTimeServerAnswers(benchmark::State& state) {
  LocalTimeServer server(true);
  RunFrames(state, server.Host());
}

void BM_FramesWithoutATimeHost(benchmark::State& state) { RunFrames(state, ""); }

// Long enough for several time-outs of the hanging server.
BENCHMARK(BM_FramesWhileTheTimeServerHangs)->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesWhileTheTimeServerAnswers)->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesWithoutATimeHost)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
