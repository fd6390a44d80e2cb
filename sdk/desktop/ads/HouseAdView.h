#pragma once
// The behaviour of a full-screen house ad on screen: counts its length down
// on the engine's real clock and ends when the player taps its close button.
// A rewarded video pays in the first frame that reaches its length and offers
// its close button throughout; the other formats show the close button only
// once their length has passed. Like an ad's own screen on a phone, it takes
// the keys while it shows: the back key closes it where its close button
// shows, and is held otherwise; the game behind reads no key.
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

class HouseAdView final : public engine::Behaviour {
  ENGINE_COMPONENT(HouseAdView)

 public:
  // Sets the view up on its overlay; the countdown starts now.
  void Begin(bool rewarded, double lengthSeconds, engine::Text* countdown, engine::GameObject* closeButton,
             std::function<void()> onRewarded, std::function<void()> onClosed);
  void Update() override;
  void OnDestroy() override;
  // What the close button does: the overlay goes and the ad reports closed.
  void Close();

  bool rewardPaid() const { return rewardPaid_; }

 private:
  void ShowCountdown(double remaining);

  bool rewarded_ = false;
  bool rewardPaid_ = false;
  bool closed_ = false;
  bool backReleased_ = false;
  int keyReceiver_ = 0;
  double endsAt_ = 0;
  engine::Text* countdown_ = nullptr;
  engine::GameObject* closeButton_ = nullptr;
  std::function<void()> onRewarded_;
  std::function<void()> onClosed_;
};

}  // namespace sdk
