// WebRequest in the browser: the same interface through emscripten's fetch.
// The browser decides what curl decides on the desktop: how long a connection
// may take, when a silent transfer fails, and which redirects are followed (a
// page served over https cannot fetch http at all). Our own rules still hold:
// only http(s) addresses, the size cap, the overall timeout.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <exception>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/io/BundleDownload.h"
#include "engine/io/WebRequest.h"

namespace engine {
namespace {

const char* MethodName(WebRequest::Method method) {
  switch (method) {
    case WebRequest::Method::Get: return "GET";
    case WebRequest::Method::Head: return "HEAD";
    case WebRequest::Method::Post: return "POST";
  }
  return "?";
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::atomic<std::uint64_t> sentRequests{0};

}  // namespace

struct WebRequest::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  std::vector<std::string> headerText;
  std::vector<const char*> headerPointers;
  std::uint64_t receivedBytes = 0;
  std::uint64_t announcedBytes = 0;
  bool tooLarge = false;
  bool ended = false;  // the browser reported success or failure

  ~Transfer() {
    if (fetch) {
      fetch->userData = nullptr;  // an aborted fetch reports to no one
      emscripten_fetch_close(fetch);
    }
  }
};

// Keeps every request in flight alive; the browser's callbacks only mark a
// transfer ended, and PollAll finishes it on the frame.
struct WebRequestPoller {
  std::vector<std::shared_ptr<WebRequest>> active;
  std::vector<std::shared_ptr<WebRequest>> completed;

  static WebRequestPoller& Instance() {
    static WebRequestPoller poller;
    return poller;
  }

  void MoveToCompleted(WebRequest* request) {
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& held) { return held.get() == request; });
    if (it == active.end()) return;
    completed.push_back(std::move(*it));
    active.erase(it);
  }

  static WebRequest* Owner(emscripten_fetch_t* fetch) { return static_cast<WebRequest*>(fetch->userData); }

  static void OnProgress(emscripten_fetch_t* fetch) {
    WebRequest* request = Owner(fetch);
    if (!request || !request->transfer_) return;
    WebRequest::Transfer& transfer = *request->transfer_;
    transfer.receivedBytes = fetch->dataOffset + fetch->numBytes;
    transfer.announcedBytes = fetch->totalBytes;
    if (transfer.receivedBytes > request->maxBytes_ || transfer.announcedBytes > request->maxBytes_) {
      transfer.tooLarge = true;
    }
  }

  static void OnEnd(emscripten_fetch_t* fetch) {
    WebRequest* request = Owner(fetch);
    if (request && request->transfer_) request->transfer_->ended = true;
  }
};

WebRequest::WebRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

WebRequest::~WebRequest() = default;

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

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  ENGINE_ASSERT(!sent_, "WebRequest settings must be made before Send");
  ENGINE_ASSERT(!name.empty() && name.find_first_of(":\r\n") == std::string_view::npos &&
                    value.find_first_of("\r\n") == std::string_view::npos,
                "WebRequest header names and values must be single-line and names must have no colon");
  requestHeaders_.emplace_back(name, value);
}

void WebRequest::SetMaxBytes(std::uint64_t bytes) {
  ENGINE_ASSERT(!sent_, "WebRequest settings must be made before Send");
  maxBytes_ = bytes;
}

std::uint64_t WebRequest::SentCount() { return sentRequests.load(); }

void WebRequest::Send(Callback onComplete) {
  ENGINE_ASSERT(!sent_, "WebRequest::Send called twice on one request");
  sent_ = true;
  ++sentRequests;
  onComplete_ = std::move(onComplete);
  WebRequestPoller& poller = WebRequestPoller::Instance();
  poller.active.push_back(shared_from_this());
  transfer_ = std::make_unique<Transfer>();
  if (!BundleDownload::IsWebAddress(url_)) return FinishWithError("only http and https addresses are fetched");

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strncpy(attributes.requestMethod, MethodName(method_), sizeof attributes.requestMethod - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.userData = this;
  attributes.onsuccess = &WebRequestPoller::OnEnd;
  attributes.onerror = &WebRequestPoller::OnEnd;
  attributes.onprogress = &WebRequestPoller::OnProgress;
  if (timeoutSeconds_ > 0) attributes.timeoutMSecs = std::max(1ul, static_cast<unsigned long>(timeoutSeconds_ * 1000));
  for (const auto& [name, value] : requestHeaders_) {
    transfer_->headerText.push_back(name);
    transfer_->headerText.push_back(value);
  }
  for (const std::string& text : transfer_->headerText) transfer_->headerPointers.push_back(text.c_str());
  transfer_->headerPointers.push_back(nullptr);
  attributes.requestHeaders = transfer_->headerPointers.data();
  if (method_ == Method::Post) {
    attributes.requestData = requestBody_.data();
    attributes.requestDataSize = requestBody_.size();
  }
  transfer_->fetch = emscripten_fetch(&attributes, url_.c_str());
  if (!transfer_->fetch) FinishWithError("cannot start the transfer");
}

void WebRequest::Abort() {
  if (isDone()) return;
  transfer_.reset();
  result_ = Result::ConnectionError;
  error_ = "Request aborted";
  onComplete_ = {};
  std::erase_if(WebRequestPoller::Instance().active, [&](const auto& held) { return held.get() == this; });
}

void WebRequest::FinishWithError(std::string error) {
  result_ = Result::ConnectionError;
  error_ = std::move(error);
  LogWarning(std::string("WebRequest: ") + MethodName(method_) + " " + url_ + ": " + error_);
  transfer_.reset();
  WebRequestPoller::Instance().MoveToCompleted(this);
}

void WebRequest::Finish(int /*unused: the browser's status says it all*/) {
  emscripten_fetch_t* fetch = transfer_->fetch;
  if (transfer_->tooLarge || fetch->numBytes > maxBytes_) {
    return FinishWithError("response larger than " + std::to_string(maxBytes_) + " bytes");
  }
  responseCode_ = fetch->status;
  if (responseCode_ == 0) {
    return FinishWithError(fetch->statusText[0] ? fetch->statusText : "no answer (refused, timed out or blocked)");
  }
  std::string headers(emscripten_fetch_get_response_headers_length(fetch), '\0');
  emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size() + 1);
  for (std::size_t start = 0; start < headers.size();) {
    std::size_t end = headers.find('\n', start);
    if (end == std::string::npos) end = headers.size();
    std::string_view line(headers.data() + start, end - start);
    if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      responseHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    start = end + 1;
  }
  if (method_ != Method::Head && fetch->data) body_.assign(fetch->data, fetch->numBytes);
  if (responseCode_ >= 400) {
    result_ = Result::ProtocolError;
    error_ = "HTTP " + std::to_string(responseCode_);
    LogWarning(std::string("WebRequest: ") + MethodName(method_) + " " + url_ + ": " + error_);
  } else {
    result_ = Result::Success;
  }
  transfer_.reset();
  WebRequestPoller::Instance().MoveToCompleted(this);
}

void WebRequest::PollAll() {
  WebRequestPoller& poller = WebRequestPoller::Instance();
  // Finishing moves requests off the list it walks: walk a copy.
  for (const std::shared_ptr<WebRequest>& request : std::vector(poller.active)) {
    if (request->transfer_ && (request->transfer_->ended || request->transfer_->tooLarge)) request->Finish(0);
  }
  std::vector<std::shared_ptr<WebRequest>> finished;
  finished.swap(poller.completed);
  for (auto& request : finished) {
    Callback callback = std::move(request->onComplete_);
    if (!callback) continue;
    try {
      callback(*request);
    } catch (const std::exception& error) {
      LogError("WebRequest: completion of " + request->url_ + " threw: " + error.what());
    }
  }
}

std::size_t WebRequest::InFlightCount() { return WebRequestPoller::Instance().active.size(); }

float WebRequest::downloadProgress() const {
  if (isDone()) return 1.0f;
  if (!transfer_ || transfer_->announcedBytes == 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(transfer_->receivedBytes) / static_cast<float>(transfer_->announcedBytes));
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it) {
    if (SameName(it->first, name)) return it->second;
  }
  return {};
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
