#pragma once
// The first scene: it preloads the loading scene and lets it in once the load
// is nearly done, the analytics and ads services have reported ready and the
// splash has been up for its minimum time.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class AsyncOperation;
}

class SplashScene : public engine::Behaviour {
  ENGINE_COMPONENT(SplashScene)

 public:
  static constexpr float READY_PROGRESS = 0.9f;

  // Keys: startScene, timeLoading, serviceWaitLimit.
  void Configure(const engine::Properties& properties) override;
  void Start() override;
  void Update() override;

  void CallLoadScene();

  std::string startScene = "Loading";
  float timeLoading = 2;  // seconds still to show the splash
  // A wired service that has not reported ready after this many seconds is
  // logged and no longer waited for.
  float serviceWaitLimit = 10;
  std::shared_ptr<engine::AsyncOperation> asy;

 private:
  engine::Sequence LoadScene();
  static std::string ServicesNotReady();
  // Why the splash goes on without the services `notReady` names after
  // `waited` seconds, or empty while it still waits for them.
  std::string WhyStopWaiting(const std::string& notReady, float waited) const;
};
