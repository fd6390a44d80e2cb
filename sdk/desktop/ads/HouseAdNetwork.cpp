/*
 * Plays the ads service with overlays drawn over the game. CreateAd returns a HouseAd, a thin
 * handle that forwards to the network and shares a Slot with it; the Slot holds the ad's events,
 * loaded flag and banner. Initialize must have completed before a load can succeed. A load settles
 * its outcome when asked and reports it through a delayed call; a show needs the loaded flag and
 * either builds an overlay or reports failure through another delayed call. fullScreen_ is shared
 * by the ads, so one open overlay blocks the next.
 */
#include "sdk/desktop/ads/HouseAdNetwork.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/desktop/ads/HouseAdPicture.h"
#include "sdk/desktop/ads/HouseAdView.h"
#include "sdk/desktop/base/Overlay.h"

namespace sdk {
namespace {

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "Rewarded Video";
    case AdFormat::AppOpen: return "App Open";
  }
  return "?";
}

// An object already marked destroyed counts as gone, even while the ref still reaches it.
bool OnScreen(const engine::Ref<engine::GameObject>& object) { return object && !object->IsDestroyed(); }

// The area is a fraction of the parent, while width and height are the texture's own pixels.
void AddPicture(engine::GameObject& parent, engine::Rect area, std::uint32_t seed, int width, int height) {
  auto* picture = AddOverlayElement("Picture", parent, area)->AddComponent<engine::RawImage>();
  picture->SetTexture(DrawHouseAdPicture(seed, width, height));
  picture->SetRaycastTarget(false);
}

}  // namespace

// Held by shared_ptr because delayed calls and overlay callbacks can outlast the handle that made
// it.
struct HouseAdNetwork::Slot {
  AdFormat format = AdFormat::Banner;
  std::string adUnitId;
  AdEvents events;
  bool loaded = false;
  std::uint32_t loads = 0;  // picks each load's picture
  engine::DelayedCalls::CallId load = 0;
  engine::Ref<engine::GameObject> banner;

  std::string Describe() const { return std::string(FormatName(format)) + " ad \"" + adUnitId + "\""; }
  // Unsigned arithmetic, so a large hash plus the load count simply wraps around.
  std::uint32_t PictureSeed() const { return static_cast<std::uint32_t>(std::hash<std::string>()(adUnitId)) + loads; }
};

class HouseAdNetwork::HouseAd final : public Ad {
 public:
  HouseAd(HouseAdNetwork& network, std::shared_ptr<Slot> slot) : network_(network), slot_(std::move(slot)) {}
  // Calls into the network, which must therefore still be alive.
  ~HouseAd() override { network_.Release(*slot_); }
  void Load() override { network_.Load(slot_); }
  bool IsLoaded() const override { return slot_->loaded; }
  void Show() override { network_.Show(slot_); }
  float CoveredHeight() const override { return network_.CoveredHeight(*slot_); }

 private:
  HouseAdNetwork& network_;
  std::shared_ptr<Slot> slot_;
};

HouseAdNetwork::HouseAdNetwork(engine::World& world, AdNetworkSettings settings, std::uint32_t seed)
    : settings_(settings), random_(seed), calls_(world) {}

// A full-screen ad can stay open after its handle is gone, and its close callback points at this
// network, so it is taken down here. Banners go with their handles.
HouseAdNetwork::~HouseAdNetwork() {
  if (OnScreen(fullScreen_)) engine::GameObject::Destroy(fullScreen_.Get());
}

void HouseAdNetwork::Initialize(std::function<void()> onInitialized) {
  calls_.CallAfter(INITIALIZE_SECONDS, [this, onInitialized = std::move(onInitialized)] {
    // Set before the callback runs, so that the game can load ads from inside it.
    initialized_ = true;
    engine::Log("House ads: initialised");
    if (onInitialized) onInitialized();
  });
}

std::unique_ptr<Ad> HouseAdNetwork::CreateAd(AdFormat format, std::string adUnitId, AdEvents events) {
  auto slot = std::make_shared<Slot>();
  slot->format = format;
  slot->adUnitId = std::move(adUnitId);
  slot->events = std::move(events);
  return std::make_unique<HouseAd>(*this, std::move(slot));
}

const AdFormatSettings& HouseAdNetwork::SettingsOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner: return settings_.banner;
    case AdFormat::Interstitial: return settings_.interstitial;
    case AdFormat::RewardedVideo: return settings_.rewardedVideo;
    case AdFormat::AppOpen: return settings_.appOpen;
  }
  return settings_.interstitial;
}

// Loading an ad that is already loaded gives up the old one at once, even if the new load then
// fails.
void HouseAdNetwork::Load(const std::shared_ptr<Slot>& slot) {
  if (calls_.IsPending(slot->load)) return;
  slot->loaded = false;
  if (!initialized_) {
    // Even this refusal goes through a delayed call, to keep events out of the call that caused
    // them. The handler is copied before it runs because it may drop the ad, and Release would
    // then clear the very function being executed. The other events do the same.
    slot->load = calls_.CallAfter(0, [slot] {
      if (auto failed = slot->events.onLoadFailed)
        failed({ERROR_NOT_INITIALIZED, "The ads service is not initialised"});
    });
    return;
  }
  const AdFormatSettings& format = SettingsOf(slot->format);
  // Drawn at the request, so for a given seed the order of loads decides the outcomes, not their
  // delays. A draw lies in [0, 1): a rate of 0 never fills, 1 always does, and at 0.3 a draw of
  // 0.25 fills while 0.3 does not.
  const bool fills = std::uniform_real_distribution<float>(0, 1)(random_) < format.fillRate;
  slot->load = calls_.CallAfter(format.loadDelaySeconds, [slot, fills, code = format.loadFailureCode] {
    if (!fills) {
      engine::Log("House ads: " + slot->Describe() + " not filled (code " + std::to_string(code) + ")");
      if (auto failed = slot->events.onLoadFailed) failed({code, "No fill"});
      return;
    }
    // Set before onLoaded, so the handler can show the ad straight away.
    slot->loaded = true;
    ++slot->loads;
    engine::Log("House ads: " + slot->Describe() + " loaded");
    if (auto loaded = slot->events.onLoaded) loaded();
  });
}

void HouseAdNetwork::FailShow(const std::shared_ptr<Slot>& slot, int code, std::string message) {
  engine::Log("House ads: " + slot->Describe() + " not shown: " + message + " (code " + std::to_string(code) + ")");
  // The call's id is not kept, so Release can't cancel it; it finds the events emptied instead and
  // does nothing.
  calls_.CallAfter(0, [slot, error = AdError{code, std::move(message)}] {
    if (auto failed = slot->events.onShowFailed) failed(error);
  });
}

void HouseAdNetwork::Show(const std::shared_ptr<Slot>& slot) {
  if (!slot->loaded) return FailShow(slot, ERROR_NOT_LOADED, "the ad is not loaded");
  if (slot->format == AdFormat::Banner) {
    // A code of 0 means the show succeeds. Banners keep their loaded flag either way and can be
    // shown again without a new load.
    if (int code = settings_.banner.showFailureCode) return FailShow(slot, code, "the ad failed to show");
    return ShowBanner(slot);
  }
  // Checked before the flag is cleared, so an ad refused for this reason stays loaded and can be
  // shown later.
  if (OnScreen(fullScreen_)) return FailShow(slot, ERROR_ANOTHER_AD_ON_SCREEN, "another ad is on screen");
  // A full-screen ad is used up by its show, shown or not.
  slot->loaded = false;
  if (int code = SettingsOf(slot->format).showFailureCode) return FailShow(slot, code, "the ad failed to show");
  ShowFullScreen(slot);
}

void HouseAdNetwork::ShowBanner(const std::shared_ptr<Slot>& slot) {
  // A second show keeps the present strip and its picture, even after a newer load.
  if (OnScreen(slot->banner)) return;
  // Areas are x, y, width and height as fractions of the parent: the strip takes the bottom 8% of
  // the screen, 80 pixels of 1000.
  engine::Image* strip =
      AddOverlayPanel(FormatName(slot->format), OverlayCanvas(), {0, 0, 1, 0.08f}, {0.1f, 0.1f, 0.12f, 1});
  AddPicture(*strip->gameObject(), {0.01f, 0.08f, 0.98f, 0.84f}, slot->PictureSeed(), 640, 96);
  AddOverlayText("Label", *strip->gameObject(), {0.01f, 0.55f, 0.08f, 0.4f}, "Ad", 24);
  slot->banner = strip->gameObject();
  engine::Log("House ads: " + slot->Describe() + " shown");
}

void HouseAdNetwork::ShowFullScreen(const std::shared_ptr<Slot>& slot) {
  engine::GameObject& overlay =
      *AddOverlayPanel(FormatName(slot->format), OverlayCanvas(), {0, 0, 1, 1}, {0, 0, 0, 0.85f})->gameObject();
  AddOverlayText("Title", overlay, {0.1f, 0.82f, 0.8f, 0.08f}, "Advertisement", 48);
  AddPicture(overlay, {0.1f, 0.3f, 0.8f, 0.5f}, slot->PictureSeed(), 320, 400);
  engine::Text* countdown = AddOverlayText("Countdown", overlay, {0.1f, 0.2f, 0.8f, 0.07f}, "", 40);
  engine::Button* close = AddOverlayButton("Close", overlay, {0.84f, 0.91f, 0.13f, 0.07f}, "X");
  auto* view = overlay.AddComponent<HouseAdView>();
  close->onClick.AddListener([view] { view->Close(); });
  view->Begin(
      slot->format == AdFormat::RewardedVideo, SettingsOf(slot->format).lengthSeconds, countdown, close->gameObject(),
      [slot] {
        engine::Log("House ads: " + slot->Describe() + " watched to its end");
        if (auto rewarded = slot->events.onRewarded) rewarded();
      },
      [this, slot] {
        // Cleared before onClosed, so that a handler showing another loaded ad is not refused
        // because of this one.
        fullScreen_ = nullptr;
        engine::Log("House ads: " + slot->Describe() + " closed");
        if (auto closed = slot->events.onClosed) closed();
      });
  fullScreen_ = &overlay;
  engine::Log("House ads: " + slot->Describe() + " shown");
}

float HouseAdNetwork::CoveredHeight(const Slot& slot) const {
  if (!OnScreen(slot.banner)) return 0;
  const auto corners = slot.banner->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corner 0 is the lower left and corner 1 the upper left, so the difference is the strip's
  // height.
  return corners[1].y - corners[0].y;  // the overlay canvas is in screen pixels
}

void HouseAdNetwork::Release(Slot& slot) {
  calls_.Cancel(slot.load);
  // Silences the callbacks that still hold the slot, such as those of an open full-screen ad,
  // which itself stays up.
  slot.events = {};
  if (OnScreen(slot.banner)) engine::GameObject::Destroy(slot.banner.Get());
}

}  // namespace sdk
