#pragma once
// What the splash and loading scenes need from the services and screens that
// sit beside or above this library, filled in by the game's setup. An empty
// hook is a service that is not wired in: it counts as ready, or its step is
// left out, so the game starts without it.
#include <functional>

#include "engine/core/Sequence.h"

struct DeliveryHooks {
  std::function<bool()> analyticsInited;  // the analytics service reported ready
  std::function<bool()> adsInitialized;   // the ads service reported ready
  std::function<void()> showAppOpenAds;   // once the splash hands over
  // One world-time request that sets UserData.hasInternet.
  std::function<engine::Sequence()> checkServerTime;
  std::function<bool()> mainMenuShowing;
  // Re-reads the content from the resources and shows the main menu.
  std::function<void()> reloadContent;

  static DeliveryHooks& Get();
};
