/*
 * Keeps named byte strings in a map that Serve fills from the caller's thread and the route
 * handler reads on the server's.
 */
#include "LocalFileServer.h"

#include <utility>

namespace testing_support {

void LocalFileServer::SendWhole(const std::string& bytes, httplib::Response& response) {
  response.set_content(bytes, "application/octet-stream");
}

LocalFileServer::LocalFileServer(Send send)
    : send_(std::move(send)), server_([this](httplib::Server& http) {
        http.Get(R"(/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
          ++requests_;
          // Held until the send is done, because `send_` gets a reference into the map and Serve
          // could replace those bytes meanwhile.
          std::lock_guard lock(mutex_);
          // The captured group is the path without its leading slash, matching the names given to
          // Serve.
          auto file = files_.find(request.matches[1]);
          if (file == files_.end()) {
            response.status = 404;
            return;
          }
          send_(file->second, response);
        });
      }) {}

std::string LocalFileServer::Serve(const std::string& name, std::string bytes) {
  std::lock_guard lock(mutex_);
  files_[name] = std::move(bytes);
  return Url(name);
}

}  // namespace testing_support
