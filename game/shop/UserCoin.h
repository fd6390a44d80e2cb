#pragma once
// The coin counter on the session, result and shop screens. It follows the
// record's coin total, counting up or down to a new total over two seconds.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class UserCoin : public engine::Behaviour {
  ENGINE_COMPONENT(UserCoin)

 public:
  static constexpr float COUNT_SECONDS = 2;

  void Awake() override;
  void OnEnable() override;

  // Shows the record's total at once and restarts the follow-up.
  void UpdateRender();
  // The arrival sparkle of a flying coin.
  void PlayEffect();
  // Coins already in the record that the player has not been handed yet (a
  // gift still to claim): the counter leaves them out until this is 0 again.
  void SetWithheld(int coins) { withheld = coins; }

  engine::Ref<engine::Text> caption;
  engine::Ref<engine::ParticleSystem> effect;  // optional
  engine::Ref<engine::Image> icon;             // what flying coins aim at
  int coin = 0;

 private:
  engine::Sequence FollowTotal();
  void ShowNumber(int value);

  int Shown() const;

  engine::SequenceHandle follow;
  int withheld = 0;
};
