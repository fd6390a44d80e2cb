#pragma once
// The application layer on a desktop: app-open ads come from the ads service
// (the house network), a toast is a message at the bottom of the window for
// TOAST_SECONDS of the engine's real clock (a newer toast replaces it), and
// sharing copies the text to the clipboard and says so in a toast.
#include <memory>

#include "engine/core/Ref.h"
#include "sdk/clients/ads/AdsClient.h"
#include "engine/core/DelayedCalls.h"
#include "sdk/clients/native/NativeLayer.h"

namespace engine {
class GameObject;
}

namespace sdk {

class DesktopNativeLayer final : public NativeLayer {
 public:
  static constexpr double TOAST_SECONDS = 2;
  static constexpr const char* APP_OPEN_AD_UNIT = "app-open";
  static constexpr const char* COPIED_TOAST = "Copied to the clipboard";

  // The ads service must outlive this layer.
  DesktopNativeLayer(engine::World& world, AdsClient& ads);
  ~DesktopNativeLayer() override;

  // Ignored while an app-open ad is loading or on screen.
  void ShowAppOpenAds() override;
  void ShowToast(std::string_view text) override;
  // Without a clipboard (no video system, as headless) the text goes nowhere
  // and the log says so.
  void Share(std::string_view text) override;

 private:
  void HideToast();

  AdsClient& ads_;
  std::unique_ptr<Ad> appOpenAd_;
  engine::Ref<engine::GameObject> toast_;
  engine::DelayedCalls calls_;
  engine::DelayedCalls::CallId toastEnd_ = 0;
};

}  // namespace sdk
