// What WebRequest is whatever carries it: building requests, their
// settings and results, and the list of those in flight.
#include "engine/io/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/io/WebRequestPoller.h"
#include "engine/io/WebRequestText.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> sentRequests{0};

}  // namespace

WebRequestPoller& WebRequestPoller::Instance() {
  static WebRequestPoller poller;
  return poller;
}

// Hands the poller's reference over, so the request stays alive until its callback has run. A
// request no longer in active is ignored.
void WebRequestPoller::MoveToCompleted(WebRequest* request) {
  auto it = std::find_if(active.begin(), active.end(), [&](const auto& held) { return held.get() == request; });
  if (it == active.end()) return;
  completed.push_back(std::move(*it));
  active.erase(it);
}

// A dropped request never reaches completed, so its callback does not run. If the poller held the
// last reference, the request is destroyed here.
void WebRequestPoller::Drop(WebRequest* request) {
  std::erase_if(active, [&](const auto& held) { return held.get() == request; });
}

void WebRequestPoller::RunCallbacks() {
  std::vector<std::shared_ptr<WebRequest>> finished;
  // Works on a private list, since a callback may finish other requests and change completed;
  // those wait for the next run.
  finished.swap(completed);
  for (auto& request : finished) {
    // Moved out so that it is destroyed after this pass. A callback that captured its own
    // request's shared pointer would otherwise keep the request alive for good.
    WebRequest::Callback callback = std::move(request->onComplete_);
    if (!callback) continue;
    try {
      callback(*request);
    } catch (const std::exception& error) {
      LogError("WebRequest: completion of " + request->url_ + " threw: " + error.what());
    }
  }
}

// The constructor is private, which rules out make_shared. A shared pointer must own the request
// because StartSending calls shared_from_this.
std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(Method::Head, std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string_view contentType) {
  auto request = std::shared_ptr<WebRequest>(new WebRequest(Method::Post, std::move(url)));
  request->requestBody_ = std::move(body);
  request->SetRequestHeader("Content-Type", contentType);
  return request;
}

void WebRequest::SetTimeout(float seconds) {
  ENGINE_ASSERT(!sent_, "WebRequest settings must be made before Send");
  ENGINE_ASSERT(seconds >= 0, "WebRequest timeout must not be negative");
  timeoutSeconds_ = seconds;
}

void WebRequest::SetStallTimeout(int seconds) {
  ENGINE_ASSERT(!sent_, "WebRequest settings must be made before Send");
  ENGINE_ASSERT(seconds >= 1, "WebRequest stall timeout must be at least a second");
  stallSeconds_ = seconds;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  ENGINE_ASSERT(!sent_, "WebRequest settings must be made before Send");
  ENGINE_ASSERT(!name.empty() && name.find_first_of(":\r\n") == std::string_view::npos &&
                    value.find_first_of("\r\n") == std::string_view::npos,
                "WebRequest header names and values must be single-line and names must have no colon");
  // Adds rather than replaces: setting a name twice leaves two entries, so after Post a second
  // Content-Type joins the first.
  requestHeaders_.emplace_back(name, value);
}

void WebRequest::SetMaxBytes(std::uint64_t bytes) {
  ENGINE_ASSERT(!sent_, "WebRequest settings must be made before Send");
  maxBytes_ = bytes;
}

std::uint64_t WebRequest::SentCount() { return sentRequests.load(); }

void WebRequest::StartSending(Callback onComplete) {
  ENGINE_ASSERT(!sent_, "WebRequest::Send called twice on one request");
  sent_ = true;
  ++sentRequests;
  onComplete_ = std::move(onComplete);
  // This reference keeps the request alive even when the caller drops its own right after Send.
  WebRequestPoller::Instance().active.push_back(shared_from_this());
}

// A failed result makes isDone true. The request is not taken out of active here and no callback
// runs; both are left to the caller.
void WebRequest::Fail(Result result, std::string error) {
  result_ = result;
  error_ = std::move(error);
  LogWarning(std::string("WebRequest: ") + web_request_text::MethodName(method_) + " " + url_ + ": " + error_);
}

// Requests waiting in completed for their callback are not counted.
std::size_t WebRequest::InFlightCount() { return WebRequestPoller::Instance().active.size(); }

// Searches from the end, so the last of several equal names wins. A missing header and one with an
// empty value both give an empty string.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
  for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it) {
    if (web_request_text::SameName(it->first, name)) return it->second;
  }
  return {};
}

}  // namespace engine
