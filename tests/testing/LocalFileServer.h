#pragma once
// A local HTTP server that serves the files it is given by name, answers 404
// for any other, and counts requests.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "testing/LocalHttpServer.h"

namespace testing_support {

class LocalFileServer {
 public:
  // Puts a served file's bytes in the response.
  using Send = std::function<void(const std::string& bytes, httplib::Response& response)>;
  static void SendWhole(const std::string& bytes, httplib::Response& response);

  explicit LocalFileServer(Send send = SendWhole);

  // Gives the file's address.
  std::string Serve(const std::string& name, std::string bytes);
  std::string Url(const std::string& name) const { return server_.Url("/" + name); }
  int requests() const { return requests_; }

 private:
  Send send_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::atomic<int> requests_{0};
  // Last, so it stops before what its handler reads goes.
  LocalHttpServer server_;
};

}  // namespace testing_support
