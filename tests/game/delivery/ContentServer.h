#pragma once
// A web host on a free local port for the delivery tests: it serves the
// files it is given by name, answers 404 for any other, and counts requests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/io/Md5.h"
#include "game/delivery/AssetBundleSettings.h"

namespace delivery_testing {

class ContentServer {
 public:
  ContentServer() {
    server_.Get(R"(/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
      ++requests_;
      std::lock_guard lock(mutex_);
      auto file = files_.find(request.matches[1]);
      if (file == files_.end()) {
        response.status = 404;
        return;
      }
      response.set_content(file->second, "application/octet-stream");
    });
    // One request per connection: a connection curl keeps open would hold a
    // worker, and so the server's stop, until its keep-alive timeout.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ContentServer() {
    server_.stop();
    thread_.join();
  }
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  std::string Serve(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(bytes);
    return Url(name);
  }
  std::string Url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }
  int requests() const { return requests_; }

  // Serves a bundle and gives its catalogue record, as the bundle tool prints it.
  AssetBundleSettings ServeBundle(const std::string& name, const std::string& bundle) {
    AssetBundleSettings record;
    record.name = name;
    record.android = Serve(name + ".zip", bundle);
    record.android_128 = engine::Md5::Of(bundle).ToHex();
    record.android_size = std::to_string(bundle.size());
    return record;
  }

 private:
  httplib::Server server_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::atomic<int> requests_{0};
  int port_ = 0;
  std::thread thread_;
};

}  // namespace delivery_testing
