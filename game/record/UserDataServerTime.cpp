// The record's server time: the world-time request loop.
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "game/record/ServerTimeStamp.h"
#include "game/record/UserData.h"
#include "game/signals/GameSignals.h"
#include "sdk/clients/worldtime/WorldTimeClient.h"

namespace {

sdk::WorldTimeClient*& Client() {
  static sdk::WorldTimeClient* client = nullptr;
  return client;
}

// One request on its way. A sequence stopped before the answer came calls
// the request off, so the answer never reaches the ended sequence.
struct PendingAnswer {
  sdk::WorldTimeClient* client = nullptr;
  sdk::WorldTimeClient::RequestId id = 0;
  std::optional<sdk::WorldTimeAnswer> answer;

  PendingAnswer() = default;
  PendingAnswer(const PendingAnswer&) = delete;
  PendingAnswer& operator=(const PendingAnswer&) = delete;
  ~PendingAnswer() {
    if (id != 0 && !answer && Client() == client) client->Cancel(id);
  }
};

}  // namespace

void UserData::SetWorldTimeClient(sdk::WorldTimeClient* client) { Client() = client; }

void UserData::SetServerTime(double serverTimeStamp) {
  // Out of the 64-bit range (or not finite) a stamp cannot be truncated into it.
  constexpr double LIMIT = 9.2e18;
  const bool inRange = std::isfinite(serverTimeStamp) && std::abs(serverTimeStamp) < LIMIT;
  lastServerTime = inRange ? static_cast<std::int64_t>(serverTimeStamp) : 0;
  lastGameTime = engine::Time::realtimeSinceStartup();
}

engine::Sequence UserData::CheckServerTime(std::int64_t count) {
  float interval = static_cast<float>(Get_time_interval());
  while (count >= 1) {
    PendingAnswer pending;
    if (sdk::WorldTimeClient* client = Client()) {
      pending.client = client;
      pending.id = client->Request([&pending](const sdk::WorldTimeAnswer& answer) { pending.answer = answer; });
      co_await engine::Until([&pending] { return pending.answer.has_value(); });
    } else {
      pending.answer = sdk::WorldTimeAnswer::Failed("no world-time service");
    }
    if (pending.answer->ok) {
      hasInternet = true;
      if (std::optional<double> stamp = ReadServerTimeStamp(pending.answer->body, Url_timestamp_param())) {
        SetServerTime(*stamp);
      } else {
        engine::Log("Server time: the answer has no \"" + Url_timestamp_param() + "\"; the last time stamp is kept");
      }
    } else {
      hasInternet = false;
      // Offline is an ordinary state of the game, not an error worth the terminal.
      engine::Log("No internet (" + pending.answer->error + ")");
    }
    if (const auto& isPvPScreenOpen = GameSignals::Get().isPvPScreenOpen) {
      if (std::optional<bool> pvpOpen = isPvPScreenOpen()) {
        interval = *pvpOpen ? PVP_SERVER_TIME_INTERVAL : static_cast<float>(Get_time_interval());
      }
    }
    count -= 1;
    if (count > 0) co_await engine::WaitRealtime(interval);
  }
}
