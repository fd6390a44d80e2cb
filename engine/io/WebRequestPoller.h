#pragma once
// The requests in flight and those whose callbacks are still to run, kept
// alive here whatever carries them (WebRequestCurl.cpp on the desktop,
// WebRequestFetch.cpp in the browser).
#include <memory>
#include <vector>

#include "engine/io/WebRequest.h"

namespace engine {

struct WebRequestPoller {
  std::vector<std::shared_ptr<WebRequest>> active;
  std::vector<std::shared_ptr<WebRequest>> completed;  // callbacks still to run

  static WebRequestPoller& Instance();
  void MoveToCompleted(WebRequest* request);
  void Drop(WebRequest* request);
  // Callbacks may send new requests, so they run on a list of their own.
  void RunCallbacks();
};

}  // namespace engine
