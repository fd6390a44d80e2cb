/*
 * Fetches named text values over HTTP and answers lookups from what has been activated, with
 * defaults behind it. Fetch puts a good answer in fetched_, where lookups do not see it until
 * Activate moves it to active_ and writes the file that the constructor reads back. Find asks
 * active_ first, then defaults_. One request runs at a time, and request_ is set for as long as it
 * does.
 */
#include "sdk/desktop/remoteconfig/HttpRemoteConfig.h"

#include <charconv>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/WebRequest.h"
#include "sdk/desktop/base/JsonFile.h"

namespace sdk {
namespace {

FetchResult Ended(FetchStatus status, FetchFailureReason reason = FetchFailureReason::None,
                  std::chrono::system_clock::time_point throttledUntil = {}) {
  return {status, reason, throttledUntil};
}

// Texts skip dump because it would add quotes: the JSON text "on" is kept as on, while 1.5 and
// true become the texts 1.5 and true.
std::string ValueText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(engine::World& world, const std::filesystem::path& dataFolder, std::string configUrl)
    : file_(dataFolder / FILE_NAME), configUrl_(std::move(configUrl)), calls_(world) {
  if (std::optional<nlohmann::json> stored = ReadJsonObjectFile(file_, "RemoteConfig")) {
    for (const auto& [key, value] : stored->items()) active_[key] = ValueText(value);
  }
}

HttpRemoteConfig::~HttpRemoteConfig() {
  // The completion function uses this object, so a request still under way is stopped before the
  // members go.
  if (request_) request_->Abort();
}

void HttpRemoteConfig::SetDefaults(RemoteConfigDefaults defaults) {
  defaults_.clear();
  for (auto& [key, value] : defaults) {
    // Defaults take the same path to text as fetched values, so a lookup reads both alike. Each
    // call replaces the whole earlier set.
    defaults_[key] = std::visit([](const auto& v) { return ValueText(nlohmann::json(v)); }, value);
  }
}

void HttpRemoteConfig::Fetch(std::function<void(const FetchResult&)> onFetched) {
  ENGINE_ASSERT(onFetched, "RemoteConfig: Fetch needs a function to call with the result");
  // The second caller is told Pending; its function is not attached to the request already
  // running.
  if (request_) return Answer(Ended(FetchStatus::Pending), std::move(onFetched));
  if (configUrl_.empty()) {
    engine::Log("RemoteConfig: no configuration address set, the fetch fails as offline");
    return Answer(Ended(FetchStatus::Failure, FetchFailureReason::Error), std::move(onFetched));
  }
  const double now = engine::Time::realtimeAsDouble();
  // The interval is measured on the engine's clock, then turned into a time of day for the caller.
  // With the last fetch at 100 and now at 130, 30 is below 60, so the wait is 30 seconds and until
  // is the present time plus 30 seconds.
  if (lastServerFetch_ && now - *lastServerFetch_ < MIN_FETCH_INTERVAL_SECONDS) {
    const auto wait = std::chrono::duration<double>(*lastServerFetch_ + MIN_FETCH_INTERVAL_SECONDS - now);
    const auto until =
        std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(wait);
    return Answer(Ended(FetchStatus::Failure, FetchFailureReason::Throttled, until), std::move(onFetched));
  }
  // Set before sending, so a fetch that fails also counts towards the interval.
  lastServerFetch_ = now;
  request_ = engine::WebRequest::Get(configUrl_);
  request_->SetTimeout(FETCH_TIMEOUT_SECONDS);
  request_->SetMaxBytes(MAX_ANSWER_BYTES);
  request_->Send([this, onFetched = std::move(onFetched)](engine::WebRequest& done) {
    // Cleared before the caller's function runs, so that a Fetch made inside it is not answered as
    // Pending.
    request_.reset();
    onFetched(Read(done));
  });
}

void HttpRemoteConfig::Answer(FetchResult result, std::function<void(const FetchResult&)> onFetched) {
  // The result goes through a delayed call, so early outcomes reach the caller by a callback, as a
  // server answer does.
  calls_.CallAfter(0, [result, onFetched = std::move(onFetched)] { onFetched(result); });
}

FetchResult HttpRemoteConfig::Read(const engine::WebRequest& request) {
  const FetchResult failed = Ended(FetchStatus::Failure, FetchFailureReason::Error);
  // The request has logged why it failed.
  if (request.result() != engine::WebRequest::Result::Success) return failed;
  std::optional<Values> values = ReadAnswer(request.text(), configUrl_);
  if (!values) return failed;
  // Replaces an earlier answer that was not activated. The failure paths above leave both fetched_
  // and active_ as they were.
  fetched_ = std::move(values);
  return Ended(FetchStatus::Success);
}

std::optional<HttpRemoteConfig::Values> HttpRemoteConfig::ReadAnswer(std::string_view text, std::string_view source) {
  std::optional<nlohmann::json> answer = engine::ParseJson(text, "RemoteConfig answer of " + std::string(source));
  if (!answer) return std::nullopt;
  if (!answer->is_object()) {
    engine::LogError("RemoteConfig: the answer of " + std::string(source) + " is not a JSON object; ignored");
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : answer->items()) values[key] = ValueText(value);
  return values;
}

bool HttpRemoteConfig::Activate() {
  if (!fetched_) return false;
  // The whole set is replaced, not merged: a key absent from the new answer falls back to its
  // default. With fetched_ then empty, a second Activate returns false until another fetch
  // succeeds.
  active_ = std::move(*fetched_);
  fetched_.reset();
  engine::WriteFileAtomically(file_, nlohmann::json(active_).dump(2));
  return true;
}

const std::string* HttpRemoteConfig::Find(std::string_view key) const {
  for (const Values* values : {&active_, &defaults_}) {
    // An active value that is an empty text still counts as found and hides the default. The
    // pointer is good only until the map it points into changes.
    if (auto it = values->find(key); it != values->end()) return &it->second;
  }
  return nullptr;
}

double HttpRemoteConfig::GetDouble(std::string_view key) const {
  const std::string* text = Find(key);
  if (!text) return 0;
  double number = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  // The whole text must be a number: "12.5" gives 12.5, while "12px", "true" and an empty text
  // give 0, the same as a missing key.
  return error == std::errc() && end == text->data() + text->size() ? number : 0;
}

std::string HttpRemoteConfig::GetString(std::string_view key) const {
  const std::string* text = Find(key);
  return text ? *text : std::string();
}

}  // namespace sdk
