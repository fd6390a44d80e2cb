/*
 * Shows the splash while the next scene loads behind it, and releases that scene when three
 * conditions hold together: the load is far enough, the services are ready or given up on, and
 * timeLoading has run out. Start launches the LoadScene sequence, which tests these once a frame,
 * while Update counts timeLoading down beside it.
 */
#include "game/delivery/SplashScene.h"

#include "engine/base/Log.h"
#include "engine/core/Properties.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/signals/GameSignals.h"

namespace {

// A hook that is not wired counts as ready, so a game without that service does not wait for it.
bool Reported(const std::function<bool()>& isReady) { return !isReady || isReady(); }

}  // namespace

void SplashScene::Configure(const engine::Properties& properties) {
  startScene = properties.String("startScene", startScene);
  timeLoading = properties.Float("timeLoading", timeLoading);
  serviceWaitLimit = properties.Float("serviceWaitLimit", serviceWaitLimit);
}

void SplashScene::Start() {
  engine::Time::SetTargetFrameRate(60);
  CallLoadScene();
}

void SplashScene::Update() { timeLoading -= engine::Time::deltaTime(); }

void SplashScene::CallLoadScene() { StartSequence(LoadScene()); }

// The services that have not reported ready, by name; empty when all have.
std::string SplashScene::ServicesNotReady() {
  const GameSignals& hooks = GameSignals::Get();
  std::string names;
  if (!Reported(hooks.analyticsInited)) names = "analytics";
  if (!Reported(hooks.adsInitialized)) names += names.empty() ? "ads" : " and ads";
  return names;
}

std::string SplashScene::WhyStopWaiting(const std::string& notReady, float waited) const {
  if (notReady.empty()) return {};
  const auto& analyticsUnavailable = GameSignals::Get().analyticsUnavailable;
  // Unavailable analytics ends the wait at once for whatever is still missing, ads included,
  // without using up serviceWaitLimit.
  if (analyticsUnavailable && analyticsUnavailable())
    return "analytics unavailable, so " + notReady + " will not be ready";
  if (waited >= serviceWaitLimit) return notReady + " not ready after " + std::to_string(serviceWaitLimit) + " s";
  return {};
}

engine::Sequence SplashScene::LoadScene() {
  asy = engine::World::Current().scenes().LoadSceneAsync(startScene);
  if (!asy) co_return;
  // Holds the new scene back until the loop below has ended.
  asy->allowSceneActivation = false;
  const float started = engine::Time::unscaledTime();
  bool stoppedWaitingForServices = false;
  for (;;) {
    // After giving up, the services are not asked again, so the warning is logged once and only
    // the load and the minimum time still count.
    std::string notReady = stoppedWaitingForServices ? std::string() : ServicesNotReady();
    if (std::string why = WhyStopWaiting(notReady, engine::Time::unscaledTime() - started); !why.empty()) {
      engine::LogWarning("Splash: " + why + "; the game goes on without");
      stoppedWaitingForServices = true;
      notReady.clear();
    }
    if (asy->progress() >= READY_PROGRESS && notReady.empty() && timeLoading <= 0) break;
    co_await engine::NextFrame();
  }
  asy->allowSceneActivation = true;
  if (const auto& showAppOpenAds = GameSignals::Get().showAppOpenAds) showAppOpenAds();
}
