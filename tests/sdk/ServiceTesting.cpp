#include "ServiceTesting.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/io/WebRequest.h"

namespace service_test {
namespace {

using SteadyClock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto until = SteadyClock::now() + limit;
  while (!done()) {
    if (SteadyClock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

LocalServer::LocalServer(const std::function<void(httplib::Server&)>& routes) {
  routes(server_);
  // One request per connection: connections curl keeps open would otherwise
  // hold the server's workers when it stops.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // This httplib cannot say when it listens: ask until any answer comes.
  httplib::Client probe("127.0.0.1", port_);
  WaitFor([&] { return static_cast<bool>(probe.Get("/")); }, std::chrono::seconds(5));
}

LocalServer::~LocalServer() {
  stopping_ = true;
  server_.stop();
  thread_.join();
}

std::string LocalServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalServer::Hang() const { WaitFor([this] { return stopping(); }, std::chrono::seconds(10)); }

void ServiceTest::Frame() {
  engine::WebRequest::PollAll();
  world.Step();
}

void ServiceTest::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool ServiceTest::FramesUntil(const std::function<bool()>& done) {
  return WaitFor([&] {
    Frame();
    return done();
  }, std::chrono::seconds(20));
}

void ServiceTest::Advance(double seconds) { static_cast<engine::ManualClock&>(world.clock()).Advance(seconds); }

}  // namespace service_test
