#pragma once
// A world-time service on a local host, attached as the app attaches it: the
// loading scene asks it and takes its answer as the connectivity.
#include <atomic>

#include "engine/core/World.h"
#include "game/record/UserData.h"
#include "game/signals/GameSignals.h"
#include "sdk/desktop/worldtime/HttpWorldTime.h"
#include "testing/LocalHttpServer.h"

namespace delivery_testing {

class WorldTimeService {
 public:
  explicit WorldTimeService(engine::World& world) : client_(world, server_.Url()) {
    UserData::SetWorldTimeClient(&client_);
    GameSignals::Get().checkServerTime = [] { return UserData::Instance().CheckServerTime(1); };
  }
  ~WorldTimeService() {
    GameSignals::Get().checkServerTime = nullptr;
    UserData::SetWorldTimeClient(nullptr);
  }
  WorldTimeService(const WorldTimeService&) = delete;
  WorldTimeService& operator=(const WorldTimeService&) = delete;

  int requests() const { return requests_; }

 private:
  std::atomic<int> requests_{0};
  testing_support::LocalHttpServer server_{[this](httplib::Server& http) {
    http.Get("/handlers/GetData.ashx", [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      response.set_content(R"({"serverTimeStamp": 1715000000})", "application/json");
    });
  }};
  sdk::HttpWorldTime client_;
};

}  // namespace delivery_testing
