/*
 * Runs app-open ads, toasts and clipboard sharing on top of the ads service, the overlay panels
 * and delayed calls. There is one ad and one toast at a time: appOpenAd_ stays set from the
 * request until the ad fails or closes, and toast_ and toastEnd_ belong to the current panel.
 * Share ends in ShowToast, which first goes through HideToast, as the timer and the destructor
 * also do.
 */
#include "sdk/desktop/native/DesktopNativeLayer.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "sdk/desktop/base/Overlay.h"

namespace sdk {

DesktopNativeLayer::DesktopNativeLayer(engine::World& world, AdsClient& ads) : ads_(ads), calls_(world) {}

DesktopNativeLayer::~DesktopNativeLayer() { HideToast(); }

void DesktopNativeLayer::ShowAppOpenAds() {
  if (appOpenAd_) return;
  auto done = [this](std::string_view how) {
    engine::Log("App-open ad " + std::string(how));
    appOpenAd_.reset();
  };
  AdEvents events;
  events.onLoaded = [this] { appOpenAd_->Show(); };
  events.onLoadFailed = [done](const AdError& error) { done("not loaded: " + error.message); };
  events.onShowFailed = [done](const AdError& error) { done("not shown: " + error.message); };
  events.onClosed = [done] { done("closed"); };
  appOpenAd_ = ads_.CreateAd(AdFormat::AppOpen, APP_OPEN_AD_UNIT, std::move(events));
  // Load comes after the assignment because onLoaded dereferences appOpenAd_, which must already
  // hold the ad.
  appOpenAd_->Load();
}

void DesktopNativeLayer::ShowToast(std::string_view text) {
  HideToast();
  engine::Image* panel =
      AddOverlayPanel("Toast", OverlayCanvas(), {0.15f, 0.1f, 0.7f, 0.06f}, {0.15f, 0.15f, 0.15f, 0.9f});
  panel->SetRaycastTarget(false);
  AddOverlayText("Text", *panel->gameObject(), {0.03f, 0, 0.94f, 1}, std::string(text), 32);
  toast_ = panel->gameObject();
  toastEnd_ = calls_.CallAfter(TOAST_SECONDS, [this] { HideToast(); });
}

void DesktopNativeLayer::HideToast() {
  // Without this, a toast shown 1.5 seconds after another would be hidden by the older timer after
  // 0.5 seconds.
  calls_.Cancel(toastEnd_);
  if (toast_ && !toast_->IsDestroyed()) engine::GameObject::Destroy(toast_.Get());
  toast_ = nullptr;
}

void DesktopNativeLayer::Share(std::string_view text) {
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    engine::Log(std::string("Share: no clipboard to copy to (") + SDL_GetError() + ")");
    return;
  }
  ShowToast(COPIED_TOAST);
}

}  // namespace sdk
