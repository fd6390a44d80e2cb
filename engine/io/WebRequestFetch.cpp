// WebRequest in the browser: the same interface through emscripten's fetch.
// The browser decides what curl decides on the desktop: how long a connection
// may take, when a silent transfer fails, and which redirects are followed (a
// page served over https cannot fetch http at all). Our own rules still hold:
// only http(s) addresses, the size cap, the overall timeout.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/BundleDownload.h"
#include "engine/io/WebRequest.h"
#include "engine/io/WebRequestPoller.h"
#include "engine/io/WebRequestText.h"

namespace engine {
namespace {

using web_request_text::MethodName;
using web_request_text::Trim;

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

// The browser's callbacks only mark a transfer ended; PollAll finishes it
// on the frame.
struct WebRequestTransport {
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

// Transfer is complete only here.
WebRequest::WebRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

WebRequest::~WebRequest() = default;

void WebRequest::FinishWithError(std::string error) {
  Fail(Result::ConnectionError, std::move(error));
  transfer_.reset();
  WebRequestPoller::Instance().MoveToCompleted(this);
}

void WebRequest::Send(Callback onComplete) {
  StartSending(std::move(onComplete));
  transfer_ = std::make_unique<Transfer>();
  if (!BundleDownload::IsWebAddress(url_)) return FinishWithError("only http and https addresses are fetched");

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strncpy(attributes.requestMethod, MethodName(method_), sizeof attributes.requestMethod - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.userData = this;
  attributes.onsuccess = &WebRequestTransport::OnEnd;
  attributes.onerror = &WebRequestTransport::OnEnd;
  attributes.onprogress = &WebRequestTransport::OnProgress;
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
  WebRequestPoller::Instance().Drop(this);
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
    Fail(Result::ProtocolError, "HTTP " + std::to_string(responseCode_));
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
  poller.RunCallbacks();
}

float WebRequest::downloadProgress() const {
  if (isDone()) return 1.0f;
  if (!transfer_ || transfer_->announcedBytes == 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(transfer_->receivedBytes) / static_cast<float>(transfer_->announcedBytes));
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
