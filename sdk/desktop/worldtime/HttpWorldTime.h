#pragma once
// The world-time service at a host from the settings, on the data path the
// game's records name. An answer counts only when it comes within the
// time-out, is at most MAX_ANSWER_BYTES, has a status below 400 and holds a
// JSON object; anything else is logged and answered as a failure. Without a
// host every request fails as offline and none is sent.
#include <map>
#include <memory>
#include <string>

#include "engine/core/DelayedCalls.h"
#include "sdk/clients/worldtime/WorldTimeClient.h"

namespace engine {
class WebRequest;
}

namespace sdk {

class HttpWorldTime final : public WorldTimeClient {
 public:
  static constexpr const char* DATA_PATH = "/handlers/GetData.ashx?action=GCTData";
  static constexpr float DEFAULT_TIMEOUT_SECONDS = 5;
  static constexpr unsigned MAX_ANSWER_BYTES = 256 << 10;

  // `timeHost` is a scheme and host ("http://host:port"), no path.
  HttpWorldTime(engine::World& world, std::string timeHost, float timeoutSeconds = DEFAULT_TIMEOUT_SECONDS);
  ~HttpWorldTime() override;

  std::string Address() const override;
  RequestId Request(std::function<void(const WorldTimeAnswer&)> onAnswer) override;
  void Cancel(RequestId id) override;

  // An answer's text as the game gets it: answered when it holds a JSON
  // object, failed (logged, naming `url`) otherwise.
  static WorldTimeAnswer ReadAnswer(const std::string& text, const std::string& url);

 private:
  struct Pending {
    std::shared_ptr<engine::WebRequest> request;  // null for an offline answer
    engine::DelayedCalls::CallId offlineAnswer = 0;
  };

  WorldTimeAnswer Read(const engine::WebRequest& request) const;

  std::string timeHost_;
  float timeoutSeconds_;
  std::map<RequestId, Pending> pending_;
  RequestId lastId_ = 0;
  engine::DelayedCalls calls_;
};

}  // namespace sdk
