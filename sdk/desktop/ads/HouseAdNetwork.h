#pragma once
// A local house-ads network for desktops: the ads are the game's own, drawn
// as overlays over the game window (see Overlay.h). Banners sit along the
// bottom edge; interstitial, rewarded video and app-open ads cover the screen
// with a picture, a countdown and a close button (HouseAdView). How loads and
// shows end (fill rate, failure codes, load delay, length) comes from the
// settings, so that every outcome can be played. Runs on the engine's real
// clock; works headless. One full-screen ad is on screen at a time.
//
// Ads made by the network must not outlive it.
#include <cstdint>
#include <random>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Ref.h"
#include "sdk/clients/ads/AdsClient.h"
#include "sdk/desktop/settings/AdNetworkSettings.h"

namespace engine {
class GameObject;
}

namespace sdk {

class HouseAdNetwork final : public AdsClient {
 public:
  static constexpr double INITIALIZE_SECONDS = 0.5;
  // Error codes of the network's own refusals; load and show failures
  // requested by the settings carry the settings' codes.
  static constexpr int ERROR_NOT_INITIALIZED = 1;
  static constexpr int ERROR_NOT_LOADED = 4;
  static constexpr int ERROR_ANOTHER_AD_ON_SCREEN = 5;

  // `seed` decides which loads fill when the fill rate lies between 0 and 1.
  HouseAdNetwork(engine::World& world, AdNetworkSettings settings, std::uint32_t seed = std::random_device()());
  ~HouseAdNetwork() override;

  void Initialize(std::function<void()> onInitialized) override;
  std::unique_ptr<Ad> CreateAd(AdFormat format, std::string adUnitId, AdEvents events) override;

  bool isInitialized() const { return initialized_; }

 private:
  struct Slot;
  class HouseAd;

  void Load(const std::shared_ptr<Slot>& slot);
  void Show(const std::shared_ptr<Slot>& slot);
  void Release(Slot& slot);
  float CoveredHeight(const Slot& slot) const;
  void FailShow(const std::shared_ptr<Slot>& slot, int code, std::string message);
  void ShowBanner(const std::shared_ptr<Slot>& slot);
  void ShowFullScreen(const std::shared_ptr<Slot>& slot);
  const AdFormatSettings& SettingsOf(AdFormat format) const;

  AdNetworkSettings settings_;
  std::minstd_rand random_;
  bool initialized_ = false;
  engine::Ref<engine::GameObject> fullScreen_;
  engine::DelayedCalls calls_;
};

}  // namespace sdk
