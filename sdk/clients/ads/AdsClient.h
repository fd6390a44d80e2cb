#pragma once
// The mobile ads service: banner, interstitial, rewarded video and app-open
// formats. Main thread only; every event comes in a later frame, never inside
// the call that caused it.
#include <functional>
#include <memory>
#include <string>

namespace sdk {

enum class AdFormat { Banner, Interstitial, RewardedVideo, AppOpen };

struct AdError {
  int code = 0;
  std::string message;
};

struct AdEvents {
  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;
  std::function<void(const AdError&)> onShowFailed;
  // Rewarded videos: the video was watched to its end. Closing it earlier
  // earns nothing.
  std::function<void()> onRewarded;
  // A full-screen ad was closed by the player.
  std::function<void()> onClosed;
};

// One ad of an ad unit. A show uses the loaded ad up; Load again for the
// next. Dropping the handle takes its banner off the screen and ends its
// events; a full-screen ad on screen stays until the player closes it.
class Ad {
 public:
  virtual ~Ad() = default;
  // A load while one is on its way is ignored.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  // The screen pixels a banner on display covers above the screen's bottom
  // edge, where the game lays out nothing; 0 for one not shown and for the
  // full-screen formats.
  virtual float CoveredHeight() const { return 0; }
};

class AdsClient {
 public:
  virtual ~AdsClient() = default;

  // Loads fail until the service is initialised.
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual std::unique_ptr<Ad> CreateAd(AdFormat format, std::string adUnitId, AdEvents events) = 0;
};

}  // namespace sdk
