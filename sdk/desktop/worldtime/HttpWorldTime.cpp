/*
 * Gets the world time from a web host, or answers with a failure when no host is set. Request
 * files each call in pending_ under a new id, and the entry stays until the answer comes or Cancel
 * removes it. A web answer passes through Read, which checks the transfer, and then ReadAnswer,
 * which checks the content.
 */
#include "sdk/desktop/worldtime/HttpWorldTime.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/WebRequest.h"

namespace sdk {

HttpWorldTime::HttpWorldTime(engine::World& world, std::string timeHost, float timeoutSeconds)
    : timeHost_(std::move(timeHost)), timeoutSeconds_(timeoutSeconds), calls_(world) {}

HttpWorldTime::~HttpWorldTime() {
  for (auto& [id, pending] : pending_) {
    if (pending.request) pending.request->Abort();
  }
}

std::string HttpWorldTime::Address() const { return timeHost_.empty() ? std::string() : timeHost_ + DATA_PATH; }

WorldTimeClient::RequestId HttpWorldTime::Request(std::function<void(const WorldTimeAnswer&)> onAnswer) {
  ENGINE_ASSERT(onAnswer, "WorldTime: Request needs a function to call with the answer");
  // Ids count up from 1, so 0 is not handed out and a late Cancel with an old id does not hit a
  // newer request.
  const RequestId id = ++lastId_;
  Pending& pending = pending_[id];
  if (timeHost_.empty()) {
    // Answered through a delayed call, which Cancel can still stop by the id returned here.
    pending.offlineAnswer = calls_.CallAfter(0, [this, id, onAnswer = std::move(onAnswer)] {
      pending_.erase(id);
      onAnswer(WorldTimeAnswer::Failed("offline: no world-time host set"));
    });
    return id;
  }
  pending.request = engine::WebRequest::Get(Address());
  pending.request->SetTimeout(timeoutSeconds_);
  pending.request->SetMaxBytes(MAX_ANSWER_BYTES);
  pending.request->Send([this, id, onAnswer = std::move(onAnswer)](engine::WebRequest& done) {
    // The entry goes first, so a Cancel of this id from inside onAnswer finds nothing to do.
    pending_.erase(id);
    onAnswer(Read(done));
  });
  return id;
}

void HttpWorldTime::Cancel(RequestId id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  // An entry has either a web request or a delayed offline answer, and the other member keeps its
  // initial value.
  if (it->second.request) it->second.request->Abort();
  calls_.Cancel(it->second.offlineAnswer);
  pending_.erase(it);
}

WorldTimeAnswer HttpWorldTime::Read(const engine::WebRequest& request) const {
  // A failed request has logged why.
  if (request.result() != engine::WebRequest::Result::Success) return WorldTimeAnswer::Failed(request.error());
  return ReadAnswer(request.text(), request.url());
}

WorldTimeAnswer HttpWorldTime::ReadAnswer(const std::string& text, const std::string& url) {
  std::optional<nlohmann::json> answer = engine::ParseJson(text, "world-time answer of " + url);
  if (!answer) return WorldTimeAnswer::Failed("the answer is not JSON");
  if (!answer->is_object()) {
    engine::LogError("WorldTime: the answer of " + url + " is not a JSON object");
    return WorldTimeAnswer::Failed("the answer is not a JSON object");
  }
  // Parsing only checks the shape; the game receives the original text unchanged.
  return WorldTimeAnswer::Answered(text);
}

}  // namespace sdk
