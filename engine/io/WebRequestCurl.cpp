// WebRequest on the desktop, through curl.
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/WebRequest.h"
#include "engine/io/WebRequestPoller.h"
#include "engine/io/WebRequestText.h"

namespace engine {
namespace {

using web_request_text::SameName;
using web_request_text::Trim;

constexpr long CONNECT_TIMEOUT_MS = 30'000;
constexpr long MAX_REDIRECTS = 10;
// The only scheme a redirect may lead to: the request's own.
const char* RedirectScheme(std::string_view url) {
  constexpr std::string_view HTTPS = "https://";
  return url.size() >= HTTPS.size() && SameName(url.substr(0, HTTPS.size()), HTTPS) ? "https" : "http";
}

}  // namespace

// What curl needs for one request, from Send until the request finishes or is aborted. The easy
// handle must be off the multi handle before this is destroyed, because the destructor frees it.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // Starts empty, so Finish can tell whether curl wrote a message here or only returned a code.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;

  ~Transfer() {
    // The handle goes first because it still points to the header list, which curl does not copy.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Owns the curl multi handle.
struct WebRequestTransport {
  CURLM* multi = nullptr;

  WebRequestTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  // The order matters: easy handles leave the multi handle, then clearing the lists lets go of the
  // requests and their transfers, and only then are the multi handle and curl's global state
  // freed.
  ~WebRequestTransport() {
    WebRequestPoller& poller = WebRequestPoller::Instance();
    for (auto& request : poller.active) {
      if (request->transfer_) curl_multi_remove_handle(multi, request->transfer_->easy);
    }
    poller.active.clear();
    poller.completed.clear();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
  }

  static WebRequestTransport& Instance() {
    WebRequestPoller::Instance();  // made first, so it outlives the transport
    static WebRequestTransport transport;
    return transport;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the body stays within the cap even when the server announces no
    // length. With a cap of 1000 and 900 bytes held, a chunk of 200 is refused whole.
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

// Transfer is complete only here.
WebRequest::WebRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

WebRequest::~WebRequest() = default;

// The callback is not run here but by RunCallbacks, so a request that fails inside Send still
// reports from PollAll. The easy handle must already be off the multi handle, or never have been
// added.
void WebRequest::FinishWithError(std::string error) {
  Fail(Result::ConnectionError, std::move(error));
  transfer_.reset();
  WebRequestPoller::Instance().MoveToCompleted(this);
}

void WebRequest::Send(Callback onComplete) {
  StartSending(std::move(onComplete));
  WebRequestTransport& transport = WebRequestTransport::Instance();

  transfer_ = std::make_unique<Transfer>();
  CURL* easy = transfer_->easy = curl_easy_init();
  if (!easy || !transport.multi) return FinishWithError("no HTTP client available");
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  // PollAll gets the request back from the finished handle through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  // Keeps curl from using signals for its timeouts, which is a hazard in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
  // Only web addresses: no file://, no other protocol, also not by redirect.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, RedirectScheme(url_));
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
  // Together with the next option, this ends a transfer that stays below 1 byte per second for
  // stallSeconds_. A slow one that keeps moving goes on.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallSeconds_));
  if (timeoutSeconds_ > 0) {
    // curl reads 0 as no limit, so a tiny timeout is raised to 1 ms: 0.0004 s becomes 0.4, is cut
    // to 0 and then raised to 1.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds_ * 1000)));
  }
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
  if (method_ == Method::Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  if (method_ == Method::Post) {
    // The explicit size lets the body contain zero bytes. curl keeps only the pointer given next,
    // so requestBody_ must not change until the transfer ends.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, requestBody_.data());
  }
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestTransport::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequestTransport::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  for (const auto& [name, value] : requestHeaders_) {
    // curl copies the joined text, so the temporary string may go, but the list itself has to live
    // as long as the handle uses it.
    transfer_->headers = curl_slist_append(transfer_->headers, (name + ": " + value).c_str());
  }
  if (transfer_->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_->headers);
  if (curl_multi_add_handle(transport.multi, easy) != CURLM_OK) FinishWithError("cannot start the transfer");
}

void WebRequest::Abort() {
  if (isDone()) return;
  // The handle must leave the multi handle before the reset below frees it.
  if (transfer_) curl_multi_remove_handle(WebRequestTransport::Instance().multi, transfer_->easy);
  transfer_.reset();
  result_ = Result::ConnectionError;
  error_ = "Request aborted";
  onComplete_ = {};
  // Comes last because the poller's pointer may be the one that keeps this request alive.
  WebRequestPoller::Instance().Drop(this);
}

void WebRequest::Finish(int curlCode) {
  CURL* easy = transfer_->easy;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  // Done before the branches, since each of them ends by freeing the handle.
  curl_multi_remove_handle(WebRequestTransport::Instance().multi, easy);
  // A body stopped by OnBody reaches us as a plain write error, so the flag is checked before the
  // general error below.
  if (transfer_->tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
    return FinishWithError("response larger than " + std::to_string(maxBytes_) + " bytes");
  }
  if (curlCode != CURLE_OK) {
    std::string message =
        transfer_->errorBuffer[0] ? transfer_->errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    return FinishWithError(std::move(message));
  }
  // Here an answer did arrive, so its headers and body stay readable beside the error. 404 gives
  // ProtocolError with "HTTP 404", while 304 counts as success.
  if (responseCode_ >= 400) {
    Fail(Result::ProtocolError, "HTTP " + std::to_string(responseCode_));
  } else {
    result_ = Result::Success;
  }
  transfer_.reset();
  WebRequestPoller::Instance().MoveToCompleted(this);
}

void WebRequest::PollAll() {
  WebRequestPoller& poller = WebRequestPoller::Instance();
  if (!poller.active.empty()) {
    CURLM* multi = WebRequestTransport::Instance().multi;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      // Copied out first, because Finish removes the handle from the multi handle and the message
      // is not valid after that.
      CURLcode code = message->data.result;
      WebRequest* request = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
      request->Finish(code);
    }
  }
  // Outside the check above, so requests that already failed in Send get their callbacks even when
  // nothing is in flight.
  poller.RunCallbacks();
}

float WebRequest::downloadProgress() const {
  if (isDone()) return 1.0f;
  if (!transfer_) return 0.0f;
  curl_off_t announced = -1;
  curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  // The length is -1 when unknown, so such a download shows 0 until it is done. With 250 of 1000
  // bytes the result is 0.25.
  if (announced <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(body_.size()) / static_cast<float>(announced));
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
