#pragma once
// HTTP GET, HEAD and POST requests that run alongside the frame loop without
// threads: the app's loop calls WebRequest::PollAll() once per frame, which
// moves every request in flight forward and finishes those that are done.
// Completion callbacks run inside PollAll, on the main thread.
//
//   auto request = WebRequest::Get(url);
//   request->SetTimeout(5);
//   request->Send([](WebRequest& done) { ... done.text() ... });
//
// The caller keeps the shared pointer to read progress or the result; a
// request in flight is also kept alive by the poller until it finishes.
// Only http(s) addresses are fetched, and redirects are followed only to the
// request's own scheme, so an https request is never downgraded to http.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Method { Get, Head, Post };
  enum class Result {
    InProgress,
    Success,
    ConnectionError,  // no answer: refused, unresolved, timed out, aborted, too large
    ProtocolError,    // the server answered with a status of 400 or above
  };
  using Callback = std::function<void(WebRequest&)>;

  // Bodies above this are cut off with a ConnectionError, so a server cannot
  // fill memory; SetMaxBytes raises it for large downloads.
  static constexpr std::uint64_t DEFAULT_MAX_BYTES = 256ull << 20;

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Head(std::string url);
  // Sends `body` as the request's content, labelled with `contentType`.
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string_view contentType);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // A transfer that receives nothing for this long fails, whatever its timeout.
  static constexpr int DEFAULT_STALL_SECONDS = 60;

  // Settings; only before Send. A timeout of 0 (the default) lets a transfer
  // take as long as data keeps coming.
  void SetTimeout(float seconds);
  // Whole seconds without a byte after which the transfer fails (at least 1).
  void SetStallTimeout(int seconds);
  void SetRequestHeader(std::string_view name, std::string_view value);
  void SetMaxBytes(std::uint64_t bytes);

  // Starts the transfer; a request is sent once. onComplete, if given, runs
  // once when the request finishes with any result (not after Abort).
  void Send(Callback onComplete = {});
  // Stops a request in flight: done, ConnectionError, error "Request aborted".
  void Abort();

  // Moves every request in flight forward; cheap when there is none.
  static void PollAll();
  static std::size_t InFlightCount();
  // Requests sent since the process started, for tests that pin down the
  // frame a request goes out in.
  static std::uint64_t SentCount();

  const std::string& url() const { return url_; }
  Method method() const { return method_; }
  bool isDone() const { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  // Empty on success; what went wrong otherwise ("HTTP 404", curl's message).
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  // 0 to 1 of the announced body size; 0 while the size is unknown, 1 once done.
  float downloadProgress() const;
  std::uint64_t downloadedBytes() const { return body_.size(); }
  const std::string& text() const { return body_; }
  // The last value of a response header (name in any letter case), or empty.
  std::string GetResponseHeader(std::string_view name) const;

 private:
  struct Transfer;
  friend struct WebRequestPoller;
  friend struct WebRequestTransport;

  WebRequest(Method method, std::string url);
  // Send's part that does not depend on the transport: once only, counted,
  // kept alive while in flight.
  void StartSending(Callback onComplete);
  void Finish(int curlCode);
  // Sets a failed result and logs it.
  void Fail(Result result, std::string error);
  void FinishWithError(std::string error);

  Method method_;
  std::string url_;
  float timeoutSeconds_ = 0;
  int stallSeconds_ = DEFAULT_STALL_SECONDS;
  std::uint64_t maxBytes_ = DEFAULT_MAX_BYTES;
  std::string requestBody_;
  std::vector<std::pair<std::string, std::string>> requestHeaders_;
  std::vector<std::pair<std::string, std::string>> responseHeaders_;
  Callback onComplete_;
  std::unique_ptr<Transfer> transfer_;
  bool sent_ = false;
  Result result_ = Result::InProgress;
  std::string error_;
  long responseCode_ = 0;
  std::string body_;
};

}  // namespace engine
