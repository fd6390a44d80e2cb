// The desktop's WebRequest, through curl (the browser's is WebRequestFetch.cpp).
#ifndef __EMSCRIPTEN__

#include "engine/io/WebRequest.h"

#include <atomic>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr long CONNECT_TIMEOUT_MS = 30'000;
constexpr long STALL_SECONDS = 60;  // no byte for this long fails the transfer
constexpr long MAX_REDIRECTS = 10;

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

// The only scheme a redirect may lead to: the request's own.
const char* RedirectScheme(std::string_view url) {
  constexpr std::string_view HTTPS = "https://";
  return url.size() >= HTTPS.size() && SameName(url.substr(0, HTTPS.size()), HTTPS) ? "https" : "http";
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Owns the curl multi handle and keeps every request in flight alive.
struct WebRequestPoller {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<WebRequest>> active;
  std::vector<std::shared_ptr<WebRequest>> completed;  // callbacks still to run

  WebRequestPoller() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  ~WebRequestPoller() {
    for (auto& request : active) {
      if (request->transfer_) curl_multi_remove_handle(multi, request->transfer_->easy);
    }
    active.clear();
    completed.clear();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
  }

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

  void Drop(WebRequest* request) {
    std::erase_if(active, [&](const auto& held) { return held.get() == request; });
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    size_t bytes = size * count;
    if (request->body_.size() + bytes > request->maxBytes_) {
      request->transfer_->tooLarge = true;
      return 0;  // makes curl stop with a write error
    }
    request->body_.append(data, bytes);
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    std::string_view line(data, size * count);
    // Each answer of a redirect chain starts with its status line; only the last one counts.
    if (line.starts_with("HTTP/")) request->responseHeaders_.clear();
    if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      request->responseHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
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

namespace {
std::atomic<std::uint64_t> sentRequests{0};
}  // namespace

std::uint64_t WebRequest::SentCount() { return sentRequests.load(); }

void WebRequest::Send(Callback onComplete) {
  ENGINE_ASSERT(!sent_, "WebRequest::Send called twice on one request");
  sent_ = true;
  ++sentRequests;
  onComplete_ = std::move(onComplete);
  WebRequestPoller& poller = WebRequestPoller::Instance();
  poller.active.push_back(shared_from_this());

  transfer_ = std::make_unique<Transfer>();
  CURL* easy = transfer_->easy = curl_easy_init();
  if (!easy || !poller.multi) return FinishWithError("no HTTP client available");
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
  // Only web addresses: no file://, no other protocol, also not by redirect.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, RedirectScheme(url_));
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
  if (timeoutSeconds_ > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds_ * 1000)));
  }
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
  if (method_ == Method::Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  if (method_ == Method::Post) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, requestBody_.data());
  }
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestPoller::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequestPoller::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  for (const auto& [name, value] : requestHeaders_) {
    transfer_->headers = curl_slist_append(transfer_->headers, (name + ": " + value).c_str());
  }
  if (transfer_->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_->headers);
  if (curl_multi_add_handle(poller.multi, easy) != CURLM_OK) FinishWithError("cannot start the transfer");
}

void WebRequest::Abort() {
  if (isDone()) return;
  WebRequestPoller& poller = WebRequestPoller::Instance();
  if (transfer_) curl_multi_remove_handle(poller.multi, transfer_->easy);
  transfer_.reset();
  result_ = Result::ConnectionError;
  error_ = "Request aborted";
  onComplete_ = {};
  poller.Drop(this);
}

void WebRequest::FinishWithError(std::string error) {
  result_ = Result::ConnectionError;
  error_ = std::move(error);
  LogWarning(std::string("WebRequest: ") + MethodName(method_) + " " + url_ + ": " + error_);
  transfer_.reset();
  WebRequestPoller::Instance().MoveToCompleted(this);
}

void WebRequest::Finish(int curlCode) {
  CURL* easy = transfer_->easy;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  curl_multi_remove_handle(WebRequestPoller::Instance().multi, easy);
  if (transfer_->tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
    return FinishWithError("response larger than " + std::to_string(maxBytes_) + " bytes");
  }
  if (curlCode != CURLE_OK) {
    std::string message =
        transfer_->errorBuffer[0] ? transfer_->errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    return FinishWithError(std::move(message));
  }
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
  if (!poller.active.empty()) {
    int running = 0;
    curl_multi_perform(poller.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(poller.multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURLcode code = message->data.result;
      WebRequest* request = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
      request->Finish(code);
    }
  }
  // Callbacks may send new requests, so they run on a list of their own.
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
  if (!transfer_) return 0.0f;
  curl_off_t announced = -1;
  curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(body_.size()) / static_cast<float>(announced));
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it) {
    if (SameName(it->first, name)) return it->second;
  }
  return {};
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
