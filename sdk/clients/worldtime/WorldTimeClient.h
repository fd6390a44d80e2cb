#pragma once
// The world-time web service: one GET of its data address, answered with a
// JSON object that holds the time stamp. Main thread only; answers come in a
// later frame.
#include <cstdint>
#include <functional>
#include <string>

namespace sdk {

struct WorldTimeAnswer {
  bool ok = false;
  std::string body;   // the JSON object's text, when ok
  std::string error;  // why not, otherwise

  static WorldTimeAnswer Answered(std::string body) { return {true, std::move(body), {}}; }
  static WorldTimeAnswer Failed(std::string error) { return {false, {}, std::move(error)}; }
};

class WorldTimeClient {
 public:
  using RequestId = std::uint64_t;

  virtual ~WorldTimeClient() = default;

  // The service's data address; empty when the service has none.
  virtual std::string Address() const = 0;
  virtual RequestId Request(std::function<void(const WorldTimeAnswer&)> onAnswer) = 0;
  // The answer of a cancelled request never comes; other ids are ignored.
  virtual void Cancel(RequestId id) = 0;
};

}  // namespace sdk
