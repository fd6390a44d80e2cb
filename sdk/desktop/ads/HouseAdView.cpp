/*
 * Runs an ad overlay from one deadline on the real clock. Begin stores the deadline and the
 * widgets, so it must come before the first Update, which compares the clock with the deadline to
 * redraw the countdown, pay the reward and act on a released back key. Close is the way out that
 * reports the ad as closed; destroying the view by other means only gives up the keys.
 */
#include "sdk/desktop/ads/HouseAdView.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"

namespace sdk {

void HouseAdView::Begin(bool rewarded, double lengthSeconds, engine::Text* countdown, engine::GameObject* closeButton,
                        std::function<void()> onRewarded, std::function<void()> onClosed) {
  rewarded_ = rewarded;
  endsAt_ = engine::Time::realtimeAsDouble() + lengthSeconds;
  countdown_ = countdown;
  closeButton_ = closeButton;
  onRewarded_ = std::move(onRewarded);
  onClosed_ = std::move(onClosed);
  keyReceiver_ = engine::Input::OpenKeyReceiver([this](engine::KeyCode key, bool down) {
    if (key == engine::KeyCode::Escape && !down) backReleased_ = true;
  });
  ShowCountdown(lengthSeconds);
}

void HouseAdView::Update() {
  const double remaining = endsAt_ - engine::Time::realtimeAsDouble();
  ShowCountdown(remaining);
  if (rewarded_ && !rewardPaid_ && remaining <= engine::Time::TIME_TOLERANCE) {
    rewardPaid_ = true;
    if (onRewarded_) onRewarded_();
  }
  // The release is cleared even while the button is hidden, so a back press during the countdown
  // is lost instead of closing the ad once the button appears.
  if (std::exchange(backReleased_, false) && closeButton_->activeSelf()) Close();
}

void HouseAdView::OnDestroy() { engine::Input::CloseKeyReceiver(keyReceiver_); }

void HouseAdView::ShowCountdown(double remaining) {
  const bool ended = remaining <= engine::Time::TIME_TOLERANCE;
  closeButton_->SetActive(rewarded_ || ended);
  if (ended) {
    countdown_->SetText(rewarded_ ? "Reward earned" : "");
  } else {
    // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1, not 0. Taking the
    // tolerance off first keeps a hair over 5 from reading 6.
    const auto seconds = static_cast<int>(std::ceil(remaining - engine::Time::TIME_TOLERANCE));
    countdown_->SetText((rewarded_ ? "Reward in " : "Close in ") + std::to_string(seconds));
  }
}

void HouseAdView::Close() {
  if (closed_) return;
  closed_ = true;
  engine::Input::CloseKeyReceiver(keyReceiver_);
  engine::GameObject::Destroy(gameObject());
  if (onClosed_) onClosed_();
}

}  // namespace sdk
