#pragma once
// A real HTTP server on a free loopback port, serving on its own thread from
// construction until destruction.
#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

class LocalHttpServer {
 public:
  // `routes` sets up the server's handlers before it starts listening.
  explicit LocalHttpServer(const std::function<void(httplib::Server&)>& routes);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(std::string_view path = {}) const;
  // Set while the server stops, so handlers that hang or stream can end.
  bool stopping() const { return stopping_; }
  // Holds a handler until the server stops or ten seconds have passed.
  void Hang() const;

 private:
  httplib::Server server_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
